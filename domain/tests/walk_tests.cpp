// The coastline walk engine with the rules of VASKEL1, VASKEL2 and BALFLOW.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console.hpp"
#include "grid_pictures.hpp"
#include "virtual_screen.hpp"
#include "walk.hpp"

namespace suite::testing {
namespace {

enum class Prog { vaskel1, vaskel2 };

struct WalkCase {
  const char* name;
  Prog prog;
  Rows codes;
  Knot start;
  Knot target;
  std::vector<std::pair<Knot, int>> marks_before;  // besides start and target
  WalkResult result;
  int reads;    // progress records (queue entries read at dead ends)
  int reached;  // times the target was reached
  Rows marks;   // layer 3 at the end
};

// Runs one walk as VASKEL1 or VASKEL2 sets it up: the start and the target
// carry mark 1 before the walk. The progress records are counted.
WalkOutcome run_case(KnotArray& kg, const WalkCase& c, int& progress) {
  kg.set_mark(c.start, 1);
  kg.set_mark(c.target, 1);
  for (const auto& [k, v] : c.marks_before) kg.set_mark(k, v);
  WalkRules rules = c.prog == Prog::vaskel1 ? vaskel1_walk_rules(kg, c.target)
                                            : vaskel2_walk_rules(c.target);
  rules.progress = [&progress] { ++progress; };
  return coastline_walk(kg, c.start, rules);
}

const char* result_name(WalkResult r) {
  switch (r) {
    case WalkResult::success: return "success";
    case WalkResult::branches_exhausted: return "branches exhausted";
    case WalkResult::steps_exhausted: return "steps exhausted";
  }
  return "?";
}

class WalkTable : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkTable, ResultProgressAndMarks) {
  const WalkCase& c = GetParam();
  auto kg = grid_from(c.codes);
  int progress = 0;
  const WalkOutcome out = run_case(*kg, c, progress);
  EXPECT_STREQ(result_name(out.result), result_name(c.result));
  EXPECT_EQ(progress, c.reads);
  EXPECT_EQ(out.reads, c.reads);
  EXPECT_EQ(out.reached, c.reached);
  EXPECT_EQ(picture(*kg, 3), c.marks);
  EXPECT_EQ(picture(*kg, 1), c.codes);  // the walk never changes a code
}

const WalkCase walk_cases[] = {
    // Knot to knot, the queue stays empty; the target's mark is cleared at
    // step 2 and it is never stepped on.
    {"straight_coast", Prog::vaskel1,
     {"0000000", "2222222", "1111111"}, {2, 1}, {2, 7}, {},
     WalkResult::success, 0, 1,
     {"0000000", "1111110", "0000000"}},
    // (3,4) has three candidates and stores itself twice; reading its first
    // entry it stores itself once more. After the target the waiting
    // entries are explored and the sentinel is read: four progress records.
    {"branch_point_stores_twice", Prog::vaskel1,
     {"0002000", "0002000", "2222222", "0002000", "0002000"}, {1, 4}, {3, 7},
     {}, WalkResult::success, 4, 1,
     {"0001000", "0001000", "1111110", "0001000", "0001000"}},
    // Reached in step 1 with an empty queue: the target keeps its mark.
    {"target_next_to_start", Prog::vaskel1,
     {"0000", "2222", "1111"}, {2, 1}, {2, 2}, {},
     WalkResult::success, 0, 1,
     {"0000", "1100", "0000"}},
    // The target test comes before the code test.
    {"target_of_code_0", Prog::vaskel1,
     {"0000000", "2222220", "1111111"}, {2, 1}, {2, 7}, {},
     WalkResult::success, 0, 1,
     {"0000000", "1111110", "0000000"}},
    {"target_of_code_1", Prog::vaskel1,
     {"0000000", "2222221", "1111111"}, {2, 1}, {2, 7}, {},
     WalkResult::success, 0, 1,
     {"0000000", "1111110", "0000000"}},
    // Around a loop back to the start: marked knots are never stepped on
    // again, the stored start leads nowhere new.
    {"coast_turns_back", Prog::vaskel1,
     {"22222", "20002", "22222", "00000", "00002"}, {1, 1}, {5, 5}, {},
     WalkResult::branches_exhausted, 1, 0,
     {"11111", "10001", "11111", "00000", "00000"}},
    // The waiting branch leads to the target again: a second sentinel is
    // stored behind the first and the walk ends when the first is read.
    {"target_reached_again", Prog::vaskel1,
     {"222", "202", "222"}, {1, 1}, {3, 3}, {},
     WalkResult::success, 1, 2,
     {"111", "101", "110"}},
    // A fork met while exploring behind the sentinel is stored after it:
    // the walk ends when the sentinel is read, and (4,1) is never visited.
    {"fork_behind_the_sentinel_not_explored", Prog::vaskel1,
     {"220", "200", "220", "200"}, {2, 1}, {1, 2}, {},
     WalkResult::success, 1, 1,
     {"100", "100", "110", "000"}},
    // VASKEL1 steps on open-boundary knots and over knots marked 2.
    {"vaskel1_steps_on_code_3", Prog::vaskel1,
     {"0000000", "2232222", "1111111"}, {2, 1}, {2, 7}, {},
     WalkResult::success, 0, 1,
     {"0000000", "1111110", "0000000"}},
    {"vaskel1_steps_over_mark_2", Prog::vaskel1,
     {"0000000", "2222222", "1111111"}, {2, 1}, {2, 7}, {{{2, 4}, 2}},
     WalkResult::success, 0, 1,
     {"0000000", "1111110", "0000000"}},
    // VASKEL2: code 2 only, marks 1 and 2 block, knots stepped on get 2, the
    // target keeps its mark.
    {"vaskel2_straight_coast", Prog::vaskel2,
     {"0000000", "2222222", "1111111"}, {2, 1}, {2, 7}, {},
     WalkResult::success, 0, 1,
     {"0000000", "1222221", "0000000"}},
    {"vaskel2_target_of_code_0_keeps_mark", Prog::vaskel2,
     {"0000", "2220", "1111"}, {2, 1}, {2, 4}, {},
     WalkResult::success, 0, 1,
     {"0000", "1221", "0000"}},
    {"vaskel2_stops_at_code_3", Prog::vaskel2,
     {"0000000", "2232222", "1111111"}, {2, 1}, {2, 7}, {},
     WalkResult::branches_exhausted, 0, 0,
     {"0000000", "1200001", "0000000"}},
    {"vaskel2_stops_at_mark_2", Prog::vaskel2,
     {"0000000", "2222222", "1111111"}, {2, 1}, {2, 7}, {{{2, 4}, 2}},
     WalkResult::branches_exhausted, 0, 0,
     {"0000000", "1222001", "0000000"}},
    {"vaskel2_branch_point_stores_twice", Prog::vaskel2,
     {"0002000", "0002000", "2222222", "0002000", "0002000"}, {1, 4}, {3, 7},
     {}, WalkResult::success, 4, 1,
     {"0001000", "0002000", "2222221", "0002000", "0002000"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, WalkTable, ::testing::ValuesIn(walk_cases),
                         [](const auto& info) { return info.param.name; });

// A coast along row 2 from column 1 with teeth of one knot in row 3 at
// columns 3, 5, ...: each knot with a tooth stores itself once.
Rows comb(int teeth, int cols, int rows) {
  Rows r(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '0'));
  for (int j = 0; j < cols; ++j) r[1][static_cast<std::size_t>(j)] = '2';
  for (int t = 0; t < teeth; ++t) r[2][static_cast<std::size_t>(2 + 2 * t)] = '2';
  return r;
}

Rows walked(Rows codes) {  // every code-2 knot marked 1
  for (auto& row : codes) std::replace(row.begin(), row.end(), '2', '1');
  return codes;
}

TEST(WalkQueue, OnlyTheFirstTwentyStoresAreKept) {
  // 23 teeth before the target at the end of the coast: teeth 21 to 23
  // (columns 43, 45, 47) are never stored, so never visited.
  Rows codes = comb(23, 49, 3);
  auto kg = grid_from(codes);
  int progress = 0;
  const WalkCase c{"", Prog::vaskel1, codes, {2, 1}, {2, 49}, {},
                   WalkResult::success, 0, 0, {}};
  const WalkOutcome out = run_case(*kg, c, progress);
  EXPECT_EQ(out.result, WalkResult::success);
  EXPECT_EQ(out.NQUEUE, 21);  // 20 entries and the sentinel
  EXPECT_EQ(progress, 20);    // entries 2..20 and the sentinel
  Rows expect = walked(codes);
  expect[1][48] = '0';  // the target
  for (int col : {43, 45, 47}) expect[2][static_cast<std::size_t>(col - 1)] = '2';
  std::replace(expect[2].begin(), expect[2].end(), '2', '0');
  EXPECT_EQ(picture(*kg, 3), expect);
}

TEST(WalkQueue, APathThroughADroppedBranchIsNotFound) {
  // The coast ends in a dead end; the target hangs below tooth 23.
  Rows codes = comb(23, 48, 4);
  codes[3][46] = '2';
  auto kg = grid_from(codes);
  int progress = 0;
  const WalkCase c{"", Prog::vaskel1, codes, {2, 1}, {4, 47}, {},
                   WalkResult::success, 0, 0, {}};
  const WalkOutcome out = run_case(*kg, c, progress);
  EXPECT_EQ(out.result, WalkResult::branches_exhausted);
  EXPECT_EQ(out.NQUEUE, 20);
  EXPECT_EQ(out.NREAD, 20);
  EXPECT_EQ(progress, 20);
  EXPECT_EQ(out.reached, 0);
  EXPECT_EQ(kg->mark(4, 47), 0);  // its mark cleared at step 2
  EXPECT_EQ(kg->mark(3, 41), 1);
  EXPECT_EQ(kg->mark(3, 43), 0);
}

TEST(WalkQueue, AFurtherSentinelWithAllSlotsTakenIsDropped) {
  // 21 teeth: 20 entries, then the sentinel takes the 21st slot. Tooth 1
  // runs down and around back to the target, which is reached again while
  // all slots are taken; the walk still ends at the sentinel.
  Rows codes(5, std::string(47, '0'));
  for (int j = 1; j <= 45; ++j) codes[1][static_cast<std::size_t>(j - 1)] = '2';
  codes[1][45] = '2';  // the target (2,46)
  for (int t = 0; t < 21; ++t) codes[2][static_cast<std::size_t>(2 + 2 * t)] = '2';
  codes[2][45] = '2';
  codes[3][2] = '2';
  codes[3][45] = '2';
  for (int j = 3; j <= 46; ++j) codes[4][static_cast<std::size_t>(j - 1)] = '2';
  auto kg = grid_from(codes);
  int progress = 0;
  const WalkCase c{"", Prog::vaskel1, codes, {2, 1}, {2, 46}, {},
                   WalkResult::success, 0, 0, {}};
  const WalkOutcome out = run_case(*kg, c, progress);
  EXPECT_EQ(out.result, WalkResult::success);
  EXPECT_EQ(out.reached, 2);
  EXPECT_EQ(out.NQUEUE, 21);
  EXPECT_EQ(out.NREAD, 21);
  EXPECT_EQ(progress, 20);
  Rows expect = walked(codes);
  expect[1][45] = '0';  // the target
  expect[2][42] = '0';  // tooth 21, never stored
  EXPECT_EQ(picture(*kg, 3), expect);
}

// Row 1: A coastal knots from column 1 and the target after them; the start
// (2,1) stores itself, walks row 1 to the target, then explores the branch
// of B knots along row 3 behind the sentinel.
struct StepsCase {
  int A;
  int B;
  WalkResult result;
  int reads;
  int reached;
};

class WalkSteps : public ::testing::TestWithParam<StepsCase> {};

TEST_P(WalkSteps, FiveHundredStepsPerPhase) {
  const StepsCase& s = GetParam();
  const int cols = std::max(s.A, s.B) + 2;
  Rows codes(3, std::string(static_cast<std::size_t>(cols), '0'));
  for (int j = 1; j <= s.A; ++j) codes[0][static_cast<std::size_t>(j - 1)] = '2';
  codes[1][0] = '2';
  for (int j = 1; j <= s.B; ++j) codes[2][static_cast<std::size_t>(j - 1)] = '2';
  auto kg = grid_from(codes);
  int progress = 0;
  const WalkCase c{"", Prog::vaskel1, codes, {2, 1}, {1, s.A + 1}, {},
                   WalkResult::success, 0, 0, {}};
  const WalkOutcome out = run_case(*kg, c, progress);
  EXPECT_EQ(out.result, s.result) << "A=" << s.A << " B=" << s.B;
  EXPECT_EQ(progress, s.reads);
  EXPECT_EQ(out.reached, s.reached);
}

INSTANTIATE_TEST_SUITE_P(
    Allowance, WalkSteps,
    ::testing::Values(
        // The sentinel read in step 499: success in step 500.
        StepsCase{1, 498, WalkResult::success, 1, 1},
        // The sentinel read in step 500: the end test would come in 501.
        StepsCase{1, 499, WalkResult::steps_exhausted, 1, 1},
        // 401 + 452 steps in all: each phase has its own allowance.
        StepsCase{400, 450, WalkResult::success, 1, 1},
        // The target reached in step 500 of the first phase.
        StepsCase{499, 1, WalkResult::success, 1, 1},
        // The target would be reached in step 501.
        StepsCase{500, 1, WalkResult::steps_exhausted, 0, 0}));

// ------------------------------------------------------------- BALFLOW

OpenPart part(std::int32_t r, std::int32_t c, std::int32_t dr, std::int32_t dc,
              std::int32_t nstep) {
  OpenPart p;
  p.PSROW = r;
  p.PSCOL = c;
  p.PDROW = dr;
  p.PDCOL = dc;
  p.PSTEP = 1;
  p.PNSTEP = nstep;
  compute_part_end(p);
  return p;
}

struct BalflowRun {
  WalkOutcome out;
  BalflowChain chain;
  int progress = 0;
};

// BALFLOW's set-up: layer 3 cleared, the end knot of part K marked 1.
BalflowRun balflow_walk(KnotArray& kg, const PartTable& parts, std::int32_t K) {
  BalflowRun r;
  r.chain.K = K;
  const Knot E = parts.part(K).end();
  kg.fill_layer(3, 0);
  kg.set_mark(E, 1);
  WalkRules rules = balflow_walk_rules(kg, parts, r.chain);
  rules.progress = [&r] { ++r.progress; };
  r.out = coastline_walk(kg, E, rules);
  return r;
}

TEST(BalflowWalk, TheTargetTestFollowsTheCurrentPart) {
  // From the end (2,3) of part 1 the walk meets part 2 at (3,4) with the
  // start waiting in the queue. Back at the start, part 1's own start knot
  // (2,2) now passes the test (part 2 is the current part), and so on: the
  // last part met is the next part.
  auto kg = grid_from({"00020", "03320", "00230", "00030"});
  PartTable parts;
  parts.NPARTS = 2;
  parts.part(1) = part(2, 2, 0, 1, 1);
  parts.part(2) = part(3, 4, 1, 0, 1);
  BalflowRun r = balflow_walk(*kg, parts, 1);
  EXPECT_EQ(r.out.result, WalkResult::success);
  EXPECT_EQ(r.chain.K, 1);
  EXPECT_EQ(r.chain.meeting, (Knot{2, 2}));
  EXPECT_EQ(r.out.reached, 4);
  EXPECT_EQ(r.progress, 1);  // the first sentinel
  EXPECT_EQ(r.out.NQUEUE, 5);
  // Meeting knots marked 1, walked knots 2; (1,4) was never stepped on.
  EXPECT_EQ(picture(*kg, 3), (Rows{"00000", "01120", "00210", "00000"}));
}

TEST(BalflowWalk, FirstInNeighbourOrderThenLowerPartNumber) {
  // At (1,4) part 3 starts at (1,5) (third neighbour); part 2 ends either at
  // (2,4) (fourth neighbour) or also at (1,5).
  struct Case {
    OpenPart part2;
    std::int32_t K;
  };
  const Case cases[] = {
      {part(2, 5, 0, -1, 1), 3},  // ends at (2,4): the earlier neighbour wins
      {part(2, 5, -1, 0, 1), 2},  // ends at (1,5): the lower number wins
  };
  for (const Case& c : cases) {
    auto kg = grid_from({"332233", "000330"});
    PartTable parts;
    parts.NPARTS = 3;
    parts.part(1) = part(1, 1, 0, 1, 1);
    parts.part(2) = c.part2;
    parts.part(3) = part(1, 5, 0, 1, 1);
    BalflowRun r = balflow_walk(*kg, parts, 1);
    EXPECT_EQ(r.out.result, WalkResult::success);
    EXPECT_EQ(r.chain.K, c.K);
    EXPECT_EQ(r.chain.meeting, (Knot{1, 5}));
    EXPECT_EQ(picture(*kg, 3), (Rows{"012210", "000000"}));
  }
}

TEST(BalflowWalk, CodeThreeIsNoCandidate) {
  // The only way on is over open-boundary knots: the walk fails.
  auto kg = grid_from({"332323", "000000"});
  PartTable parts;
  parts.NPARTS = 2;
  parts.part(1) = part(1, 1, 0, 1, 1);
  parts.part(2) = part(1, 6, 0, 1, 0);
  BalflowRun r = balflow_walk(*kg, parts, 1);
  EXPECT_EQ(r.out.result, WalkResult::branches_exhausted);
  EXPECT_EQ(r.chain.K, 1);
  EXPECT_EQ(picture(*kg, 3), (Rows{"012000", "000000"}));
}

// ------------------------------------------------------ console records

TEST(WalkTexts, RecordsOnAFreshConsole) {
  struct Case {
    void (*say)();
    const char* out;
  };
  const Case cases[] = {
      {say_traying_to_connect, "\r\nTraying to connect boundary points."},
      {say_trying_to_connect, "\r\nTrying to connect boundary points"},
      {say_not_connected,
       "\r\nPoints of the open boundary and flow points are not"
       "\r\nconnected by the basin boundary around both sides."},
  };
  for (const Case& c : cases) {
    CapturedConsole captured;
    c.say();
    EXPECT_EQ(captured.output(), c.out);
  }
}

TEST(WalkTexts, OneProgressRecordPerEntryRead) {
  // VASKEL1's own rules: the branch point read three times and the sentinel.
  auto kg = grid_from({"0002000", "0002000", "2222222", "0002000", "0002000"});
  kg->set_mark(1, 4, 1);
  kg->set_mark(3, 7, 1);
  CapturedConsole captured;
  const WalkOutcome out = coastline_walk(*kg, {1, 4}, vaskel1_walk_rules(*kg, {3, 7}));
  EXPECT_EQ(out.result, WalkResult::success);
  const std::string record = "\r\nTraying to connect boundary points.";
  EXPECT_EQ(captured.output(), record + "\r\n" + record + "\r\n" + record +
                                   "\r\n" + record);
}

}  // namespace
}  // namespace suite::testing
