// STRUCRT run end to end: the real binary in a fresh working directory with
// a grid, a current field and the optional boundary and point files, the
// answers on standard input, the plot file, the console text and the exit
// status compared byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console.hpp"
#include "program_test.hpp"
#include "scoped_env.hpp"

namespace {

using suite::testing::crlf;
using suite::testing::run_program;
using suite::testing::RunResult;
using suite::testing::WorkDir;

// ------------------------------------------------------------ the field

// 4 x 5 knots, 1 km apart: a wet block of rows 2..3 and columns 2..4 with
// codes 1 to 4 (all wet alike). The integer list is of no use to STRUCRT.
const std::string IZVOR = crlf({"4 5 0 0.0 3.0 0.0", "2 7", "9",
                                "00000", "01230", "01140", "00000"});

// vx and vy row by row. Wet speeds: 5 at (2,2), 1 at (3,4), 0 elsewhere, so
// the mean is 1 and VSCALE = 0.5. The dry knot (1,1) has a value but no
// vector.
std::string field_row(const char* a, const char* b, const char* c, const char* d,
                      const char* e) {
  std::string s;
  for (const char* v : {a, b, c, d, e}) s += std::string(8 - std::string(v).size(), ' ') + v;
  return s;
}
const std::string DRAGA = crlf({
    field_row("9.99", "0.00", "0.00", "0.00", "0.00"),  // row 1 vx
    field_row("0.00", "0.00", "0.00", "0.00", "0.00"),  // row 1 vy
    field_row("0.00", "3.00", "0.00", "0.00", "0.00"),
    field_row("0.00", "4.00", "0.00", "0.00", "0.00"),
    field_row("0.00", "0.00", "0.00", "-1.00", "0.00"),
    field_row("0.00", "0.00", "0.00", "0.00", "0.00"),
    field_row("0.00", "0.00", "0.00", "0.00", "0.00"),
    field_row("0.00", "0.00", "0.00", "0.00", "0.00")});

const std::string GRANICA = crlf({"0 0 3 0 1"});
const std::string PIER = crlf({"1.0 1.0 2.0 1.0"});
// A line (1,1)-(1,5), then two lines of one point each.
const std::string OPIER = crlf({"1 1 7", "1 5 7", "4 5 8", "4 1 7"});
// Point 1 reports knot (2,3), point 2 knot (3,4).
const std::string DOPUN1 = crlf({"0", "1.0 2.0", "2.4 2.6"});

void put_all(const WorkDir& dir) {
  dir.put("IZVOR.AUX", IZVOR);
  dir.put("DRAGA.AUX", DRAGA);
  dir.put("GRANICA.AUX", GRANICA);
  dir.put("PIER.AUX", PIER);
  dir.put("OPIER.AUX", OPIER);
  dir.put("DOPUN1.AUX", DOPUN1);
}

// -------------------------------------------------------- plot records

const std::string ETX = "\x03";
std::string mv(const char* xy) { return std::string("\"PU;PA,") + xy + ";\""; }
std::string dr(const char* xy) { return std::string("\"PD;PA,") + xy + ";\""; }
std::string label(const std::string& si, const std::string& text, std::size_t w) {
  std::string r = "\"CS30;SI" + si + ";LB" + text + ETX + "\"";
  r.resize(w, ' ');
  return r;
}

const std::string SI = "0.21,0.43";  // H = 0.2: HC = 3/7, hh = 43, ww = 21

std::vector<std::string> title_records(const std::string& si, const char* pos,
                                       const std::string& title) {
  std::string t = title;
  t.resize(38, ' ');
  return {"\"IP603,521,7721,7639;SC   0   7   0   7;\"",
          std::string("\"PA,") + pos + ";SP1;\"", label(si, t, 60)};
}

const std::vector<std::string> FRAME = {mv("  1.00,  1.00"), dr("  3.40,  1.00"),
                                        dr("  3.40,  4.20"), dr("  1.00,  4.20"),
                                        dr("  1.00,  1.00")};

const std::vector<std::string> VECTORS = {
    mv("  1.80,  1.80"), dr("  3.30,  3.80"),  // (2,2): 0.5*(3,4) on
    mv("  1.80,  2.60"), dr("  1.80,  2.60"),  mv("  1.80,  3.40"), dr("  1.80,  3.40"),
    mv("  2.60,  1.80"), dr("  2.60,  1.80"),  mv("  2.60,  2.60"), dr("  2.60,  2.60"),
    mv("  2.60,  3.40"), dr("  2.10,  3.40")};  // (3,4): 0.5*(-1,0) on

const std::vector<std::string> NATURAL = {mv("  1.00,  1.00"), dr("  3.40,  1.00"),
                                          mv("  1.80,  1.80"), dr("  2.60,  1.80")};

// The rim of the wet block: from the corner (2,2) along row 2 and down
// column 2, then round by (3,3), (3,4), (2,4) to (2,3).
const std::vector<std::string> BLOCK_RIM = {
    mv("  1.80,  1.80"),
    mv("  1.80,  1.80"), dr("  1.80,  2.60"), mv("  1.80,  1.80"), dr("  2.60,  1.80"),
    dr("  2.60,  2.60"),
    mv("  2.60,  2.60"), dr("  1.80,  2.60"), mv("  2.60,  2.60"), dr("  2.60,  3.40"),
    dr("  1.80,  3.40"), dr("  1.80,  2.60")};

// The OPIER.AUX line marks (1,1) and (1,5), found first in row order.
std::vector<std::string> numerical_with_opier() {
  std::vector<std::string> r = {mv("  1.00,  1.00"), mv("  1.00,  4.20")};
  r.insert(r.end(), BLOCK_RIM.begin(), BLOCK_RIM.end());
  return r;
}

std::vector<std::string> point_labels(const std::string& si) {
  return {mv("  1.80,  2.60"), label(si, "1", 23), mv("  2.60,  2.60"), label(si, "2", 23)};
}

// The legend moved by n1 = 2, n2 = 1 to (5.8, 2.4); RLEG = 3.2/30.
std::vector<std::string> legend(const std::string& si, const char* x,
                                const std::vector<const char*>& ys,
                                const std::vector<std::string>& lines) {
  std::vector<std::string> r = {
      mv((std::string(x) + "," + ys[0]).c_str()), label(si, "     LEGEND", 40),
      mv((std::string(x) + "," + ys[1]).c_str()), label(si, "      cm/s", 32),
      mv((std::string(x) + "," + ys[2]).c_str()), label(si, "  No.  vx    vy  ", 40)};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    r.push_back(mv((std::string(x) + "," + ys[3 + k]).c_str()));
    r.push_back(label(si, lines[k], 40));
  }
  return r;
}

const std::vector<std::string> CIRCLES = {mv("  1.00,  1.80"), "\"CI   .50   1;\"",
                                          mv("  1.80,  1.80"), "\"CI   .50   1;\""};

std::string join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return crlf(all);
}

// --------------------------------------------------------- console text

const std::string FIRST_Q =
    "\r\nDo you wish a HPGL-file for plotting (printing)"
    "\r\nof the constructed current field? (Y/N):";
const std::string NAME_Q =
    "\r\nDefine the file-name that will contain the figure of"
    "\r\ncurrent field (omitting the extension): ";
// After the typed name: (/).
const std::string AFTER_NAME = "\r\n";
const std::string SIZE_Q =
    "\r\n\r\nDo you wish the standard characters to describe the drawing  (Y/N):";
const std::string HEIGHT_Q =
    "\r\nThe standard height is equal to the 3 grid steps"
    "\r\n\r\nEnter the new value (in grid-steps): ";
// BEEP after a typed line, the title prompt, (/) and the line end owed
// before the title is read.
const std::string TITLE_Q =
    "\a\r\n\r\n\r\n Enter title for the figure of reconstructed "
    "\r\n                current field\r\n\r\n\r\n";
const std::string NATURAL_Q =
    "\r\n\r\nDo you wish the natural boundary to be drawn? (Y/N):";
const std::string NUMERICAL_Q =
    "\r\n\r\n\r\nDo you wish the numerical boundary to be drawn? (Y/N):";
const std::string SHIFT_Q = "\r\nDo you wish to shift LEGEND? (Y/N): ";
const std::string N_PROMPT = "\r\n\r\nENTER the value of n1 and n2: ";

std::string final_box(const std::string& name) {
  const std::string rule(46, '\xCD');
  const std::size_t L = name.size();
  std::string named = "\xBA The file " + std::string(32, '\xFA') + "for \xBA";
  named.replace(12 + (30 - L) / 2 - 2, L + 1, name + " ");
  auto line = [](const std::string& cp437) {
    return "\r\n" + suite::cp437_to_utf8(cp437) + std::string(11, ' ');
  };
  return "\r\n" + line("\xC9" + rule + "\xBB") + line(named) +
         line("\xBA plotting the current field has been created. \xBA") +
         line("\xC8" + rule + "\xBC") + "\r\n";
}

// The dialogue up to the title, with the name PLOT and the height 0.2.
const std::string UP_TO_TITLE =
    FIRST_Q + NAME_Q + AFTER_NAME + SIZE_Q + HEIGHT_Q + TITLE_Q;
const std::string TYPED_UP_TO_TITLE = "y\nPLOT\nn\n0.2\nTest field\n";

// -------------------------------------------------------------- PRESKO

using suite::testing::ScopedEnv;

// A PRESKO.EXE on PATH that shows its arguments after a pause; no command
// interpreter.
class PreskoOnPath {
 public:
  PreskoOnPath() : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const auto exe = bin_.path() / "PRESKO.EXE";
    std::ofstream(exe) << "#!/bin/sh\nsleep 0.1\nprintf '[PRESKO %s]' \"$*\"\n";
    ::chmod(exe.c_str(), 0755);
    ::setenv("PATH", (bin_.path().string() + ":" + old_).c_str(), 1);
  }
  ~PreskoOnPath() { ::setenv("PATH", old_.c_str(), 1); }

 private:
  ScopedEnv no_interpreter_{"COMSPEC", std::nullopt};
  WorkDir bin_;
  std::string old_;
};

// The plot of TYPED_UP_TO_TITLE, both boundaries and a shift of 2 1.
std::string every_part_plot() {
  return join({title_records(SI, "  1.48  5.60", "Test field"), FRAME, VECTORS, NATURAL,
               numerical_with_opier(), point_labels(SI),
               legend(SI, "  5.80", {"  2.40", "  2.19", "  2.03", "  1.81", "  1.65"},
                      {"  1    .00   .00", "  2  -1.00   .00"}),
               CIRCLES});
}

// ================================================================ tests

TEST(StrucrtRun, WholeFigureWithEveryPart) {
  PreskoOnPath presko;
  WorkDir dir;
  put_all(dir);
  auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "y\ny\ny\n2 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, UP_TO_TITLE + NATURAL_Q + NUMERICAL_Q + SHIFT_Q +
                       "\r\n[PRESKO 13]" + N_PROMPT + final_box("PLOT.WPG"));
  EXPECT_EQ(dir.get("PLOT.WPG"), every_part_plot());
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{"DOPUN1.AUX", "DRAGA.AUX", "GRANICA.AUX",
                                      "IZVOR.AUX", "OPIER.AUX", "PIER.AUX", "PLOT.WPG"}));
  EXPECT_EQ(dir.get("DRAGA.AUX"), DRAGA);
}

TEST(StrucrtRun, StandardSizeNoBoundariesAndNoShift) {
  // Standard height on 4 rows: HC = 45/7, both sizes capped. The blank
  // title still gives its label; L = 0 puts it at x = 1.
  PreskoOnPath presko;
  WorkDir dir;
  put_all(dir);
  auto r = run_program("STRUCRT", dir, "Y\nPLOT\n\n\nn\nN\nx\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, FIRST_Q + NAME_Q + AFTER_NAME + SIZE_Q + TITLE_Q + NATURAL_Q +
                       NUMERICAL_Q + SHIFT_Q + final_box("PLOT.WPG"));
  const std::string si = "0.99,0.99";
  EXPECT_EQ(dir.get("PLOT.WPG"),
            join({title_records(si, "  1.00  5.60", ""), FRAME, VECTORS, point_labels(si),
                  legend(si, "  4.20", {"  3.20", "  2.99", "  2.83", "  2.61", "  2.45"},
                         {"  1    .00   .00", "  2  -1.00   .00"}),
                  CIRCLES}));
}

TEST(StrucrtRun, NothingWithoutTheFieldOrWithoutYes) {
  {
    WorkDir dir;
    dir.put("IZVOR.AUX", IZVOR);
    auto r = run_program("STRUCRT", dir, "y\nPLOT\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"IZVOR.AUX"}));
  }
  for (const char* typed : {"n\n", "\n", "x\n", " y\n", "N\n"}) {
    WorkDir dir;
    put_all(dir);
    auto r = run_program("STRUCRT", dir, typed);
    EXPECT_EQ(r.status, 0) << typed;
    EXPECT_EQ(r.out, FIRST_Q) << typed;
    EXPECT_EQ(dir.names().size(), 6u) << typed;
  }
}

TEST(StrucrtRun, MissingGridEndsSilentlyAfterTheNameDialogue) {
  // The older plot file the user agreed to overwrite is gone already.
  WorkDir dir;
  dir.put("DRAGA.AUX", DRAGA);
  dir.put("PLOT.WPG", "old");
  auto r = run_program("STRUCRT", dir, "y\nPLOT\ny\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, FIRST_Q + NAME_Q + AFTER_NAME +
                       "\r\n\r\nThere exist a HPGL-file. Do you wish to overwrite it? (Y/N): ");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"DRAGA.AUX"}));
}

TEST(StrucrtRun, FieldThatCannotBeOpenedGivesNoVectorsAndZeroValues) {
  // DRAGA.AUX is there at the start but cannot be read as a file.
  WorkDir dir;
  put_all(dir);
  std::filesystem::remove(dir.path() / "DRAGA.AUX");
  std::filesystem::create_directory(dir.path() / "DRAGA.AUX");
  auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\nn\nn\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("PLOT.WPG"),
            join({title_records(SI, "  1.48  5.60", "Test field"), FRAME, point_labels(SI),
                  legend(SI, "  4.20", {"  3.20", "  2.99", "  2.83", "  2.61", "  2.45"},
                         {"  1    .00   .00", "  2    .00   .00"}),
                  CIRCLES}));
}

// The vector records of a field in which every wet knot has (vx, vy).
std::vector<std::string> vectors_of_uniform(const char* vx, const char* vy) {
  WorkDir dir;
  dir.put("IZVOR.AUX", IZVOR);
  std::vector<std::string> rows;
  for (int i = 1; i <= 4; ++i) {
    const bool wet = i == 2 || i == 3;
    rows.push_back(field_row("7.00", wet ? vx : "0", wet ? vx : "0", wet ? vx : "0", "7.00"));
    rows.push_back(field_row("7.00", wet ? vy : "0", wet ? vy : "0", wet ? vy : "0", "7.00"));
  }
  dir.put("DRAGA.AUX", crlf(rows));
  auto r = run_program("STRUCRT", dir, "y\nV\ny\n\nn\nn\n");
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  std::string wpg = dir.get("V.WPG");
  for (std::size_t p = 0; p < wpg.size();) {
    std::size_t e = wpg.find("\r\n", p);
    lines.push_back(wpg.substr(p, e - p));
    p = e + 2;
  }
  // Header, position, title and the frame come first.
  return std::vector<std::string>(lines.begin() + 8, lines.end());
}

TEST(StrucrtRun, UniformSpeedGivesHalfUnitVectorsAndTinySpeedPoints) {
  // Speed 0.3 everywhere: each vector 0.5 plot units along x; the codes 2, 3
  // and 4 count like 1, the dry knots with 7.00 give nothing.
  EXPECT_EQ(vectors_of_uniform("0.30", "0.00"),
            (std::vector<std::string>{
                mv("  1.80,  1.80"), dr("  2.30,  1.80"), mv("  1.80,  2.60"),
                dr("  2.30,  2.60"), mv("  1.80,  3.40"), dr("  2.30,  3.40"),
                mv("  2.60,  1.80"), dr("  3.10,  1.80"), mv("  2.60,  2.60"),
                dr("  3.10,  2.60"), mv("  2.60,  3.40"), dr("  3.10,  3.40")}));
  // Mean speed 5.0E-5 < 1.0E-4: VSCALE = UMEAN and the vectors shrink.
  const auto tiny = vectors_of_uniform("0.00003", "0.00004");
  ASSERT_EQ(tiny.size(), 12u);
  for (std::size_t k = 0; k < tiny.size(); k += 2)
    EXPECT_EQ(tiny[k].substr(7), tiny[k + 1].substr(7)) << tiny[k];
}

// ------------------------------------------------- numerical boundary

TEST(StrucrtNumericalBoundary, WetBlockWithoutOpierAndBorderStaysOpen) {
  {
    WorkDir dir;
    put_all(dir);
    std::filesystem::remove(dir.path() / "OPIER.AUX");
    auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\ny\nn\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string wpg = dir.get("PLOT.WPG");
    EXPECT_NE(wpg.find(join({VECTORS, BLOCK_RIM, point_labels(SI)})), std::string::npos);
  }
  {
    // Water up to the border in rows 1 and 2: their cells are all wet and
    // give no link, so only row 2 above the dry row 3 is drawn and the
    // boundary stays open along the border.
    WorkDir dir;
    dir.put("IZVOR.AUX", crlf({"3 3 0 0 2 0", "0", "111", "111", "000"}));
    dir.put("DRAGA.AUX", crlf({"", "", "", "", "", ""}));
    auto r = run_program("STRUCRT", dir, "y\nB\ny\n\nn\ny\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string wpg = dir.get("B.WPG");
    ASSERT_GE(wpg.size(), 4u * 24u);
    EXPECT_EQ(wpg.substr(wpg.size() - 4 * 24),
              crlf({dr("  1.80,  2.60"),  // the zero vector of (2,3)
                    mv("  1.80,  1.00"), dr("  1.80,  1.80"), dr("  1.80,  2.60")}))
        << wpg;
  }
}

// A grid of 50 x 100 knots whose first `wet_rows` odd rows are wet: every
// wet row between two dry rows gives 2 x 99 links, the first row 99 links.
// The next odd row gets a run of `run` wet knots from column 1, which gives
// 2 x (run - 1) links.
std::string striped_grid(int wet_rows, int run) {
  std::vector<std::string> g = {"50 100 0 0.0 49.0 0.0", "0"};
  for (int i = 1; i <= 50; ++i) {
    std::string row(100, (i % 2 == 1 && i <= 2 * wet_rows) ? '1' : '0');
    if (i == 2 * wet_rows + 1) row.replace(0, static_cast<std::size_t>(run), std::string(run, '1'));
    g.push_back(row.substr(0, 80));
    g.push_back(row.substr(80));
  }
  return crlf(g);
}

// The numerical boundary with `opier` records of one line on row 2.
RunResult run_links(int wet_rows, int run, int opier_points, WorkDir& dir) {
  dir.put("IZVOR.AUX", striped_grid(wet_rows, run));
  dir.put("DRAGA.AUX", std::string(1000, '\n'));
  std::vector<std::string> opier;
  for (int k = 1; k <= opier_points; ++k)
    opier.push_back("2 " + std::to_string(k % 100 + 1) + " 5");
  if (opier_points > 0) dir.put("OPIER.AUX", crlf(opier));
  dir.put("DOPUN1.AUX", crlf({"0"}));
  return run_program("STRUCRT", dir, "y\nL\ny\n\nn\ny\nn\n");
}

TEST(StrucrtNumericalBoundary, TableOf2500LinksIsFullAtThe2501st) {
  // Rows 1, 3, .., 23 wet: 99 + 11 x 198 = 2277 links; OPIER.AUX adds one
  // per point after the first.
  {
    WorkDir dir;
    auto r = run_links(12, 0, 224, dir);  // 2277 + 223 = 2500
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Too small arays"), std::string::npos);
    EXPECT_NE(r.out.find("Do you wish to shift LEGEND?"), std::string::npos);
    EXPECT_TRUE(dir.has("L.WPG"));
  }
  {
    WorkDir dir;
    auto r = run_links(12, 0, 225, dir);  // the 2501st
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string tail =
        "\r\n\r\n\r\nDo you wish the numerical boundary to be drawn? (Y/N):"
        "\r\nToo small arays\r\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    // The plot keeps the title, the frame, the (zero) vectors up to the last
    // wet knot (23,100) and nothing of the numerical boundary.
    const std::string wpg = dir.get("L.WPG");
    EXPECT_EQ(wpg.substr(wpg.size() - 26), "\r\n" + dr(" 18.60, 80.20") + "\r\n");
  }
  {
    // The cell sides alone overflow the table.
    WorkDir dir;
    auto r = run_links(25, 0, 0, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\r\nToo small arays\r\n"), std::string::npos);
  }
}

TEST(StrucrtNumericalBoundary, OpierBeyond1000RecordsIsIgnored) {
  // Rows 1, 3, .., 15 and a run of 9 in row 17: 99 + 7 x 198 + 16 = 1501
  // links. 1001 points of one line: only 1000 are read, 999 links, 2500 in
  // all; a 1001st point would have been the 2501st link.
  WorkDir dir;
  auto r = run_links(8, 9, 1001, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("Too small arays"), std::string::npos);
  EXPECT_NE(r.out.find("Do you wish to shift LEGEND?"), std::string::npos);
  // One more cell link and the table is full.
  WorkDir dir2;
  auto r2 = run_links(8, 10, 1001, dir2);
  EXPECT_NE(r2.out.find("\r\nToo small arays\r\n"), std::string::npos);
}

TEST(StrucrtNumericalBoundary, OpierFaultsAreFatal) {
  struct C { std::string opier; const char* says; };
  const C cases[] = {
      {crlf({"1 1 7", "5 1 7"}), "(5,1)"},   // row beyond the grid
      {crlf({"1 1 7", "1 0 7"}), "(1,0)"},   // a blank or zero column
      {crlf({"1 1 7", "1 x 7"}), "malformed"},
  };
  for (const C& c : cases) {
    WorkDir dir;
    put_all(dir);
    dir.put("OPIER.AUX", c.opier);
    auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\ny\n");
    EXPECT_EQ(r.status, 1) << c.opier;
    EXPECT_NE(r.err.find("OPIER.AUX"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  {
    // OPIER.AUX there but not readable as a file.
    WorkDir dir;
    put_all(dir);
    std::filesystem::remove(dir.path() / "OPIER.AUX");
    std::filesystem::create_directory(dir.path() / "OPIER.AUX");
    auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\ny\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("OPIER.AUX"), std::string::npos) << r.err;
  }
}

// ------------------------------------------------------ report points

TEST(StrucrtReportPoints, OnlyTheFirstValueGivesTheHeadingsAlone) {
  WorkDir dir;
  put_all(dir);
  dir.put("DOPUN1.AUX", crlf({"0 and the rest of the line"}));
  auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\nn\nn\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, UP_TO_TITLE + NATURAL_Q + NUMERICAL_Q + SHIFT_Q + final_box("PLOT.WPG"));
  EXPECT_EQ(dir.get("PLOT.WPG"),
            join({title_records(SI, "  1.48  5.60", "Test field"), FRAME, VECTORS,
                  legend(SI, "  4.20", {"  3.20", "  2.99", "  2.83"}, {})}));
}

TEST(StrucrtReportPoints, WithoutDopun1NoLegendAndNoShiftQuestion) {
  PreskoOnPath presko;
  WorkDir dir;
  put_all(dir);
  std::filesystem::remove(dir.path() / "DOPUN1.AUX");
  auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\nn\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, UP_TO_TITLE + NATURAL_Q + NUMERICAL_Q + final_box("PLOT.WPG"));
  EXPECT_EQ(dir.get("PLOT.WPG"),
            join({title_records(SI, "  1.48  5.60", "Test field"), FRAME, VECTORS}));
}

TEST(StrucrtReportPoints, SixtyPointsAtMostTwoDigitNumbersFromTen) {
  WorkDir dir;
  put_all(dir);
  std::vector<std::string> points = {"0"};
  for (int k = 1; k <= 61; ++k) points.push_back("2 3");  // knot (3,4)
  dir.put("DOPUN1.AUX", crlf(points));
  auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\nn\nn\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string wpg = dir.get("PLOT.WPG");
  EXPECT_NE(wpg.find(crlf({mv("  2.60,  3.40"), label(SI, "9", 23),
                           mv("  2.60,  3.40"), label(SI, "10", 24)})),
            std::string::npos);
  EXPECT_NE(wpg.find(label(SI, "  9  -1.00   .00", 40)), std::string::npos);
  EXPECT_NE(wpg.find(label(SI, "  10 -1.00   .00", 40)), std::string::npos);
  EXPECT_NE(wpg.find(label(SI, "  60 -1.00   .00", 40)), std::string::npos);
  EXPECT_EQ(wpg.find(label(SI, "61", 24)), std::string::npos);
  EXPECT_EQ(wpg.find(label(SI, "  61 -1.00   .00", 40)), std::string::npos);
  // 60 labels, 63 legend lines and 60 circles after as many moves.
  std::size_t circles = 0, labels = 0;
  for (std::size_t p = wpg.find("\"CI"); p != std::string::npos; p = wpg.find("\"CI", p + 1))
    ++circles;
  for (std::size_t p = wpg.find(";LB"); p != std::string::npos; p = wpg.find(";LB", p + 1))
    ++labels;
  EXPECT_EQ(circles, 60u);
  EXPECT_EQ(labels, 1u + 60u + 63u);
}

TEST(StrucrtReportPoints, ValuesComeFromTheNearestKnotAndMayBeDry) {
  // X = 3.6 rounds to knot row 5 of a grid of 5 rows; Y = -0.4 to column 1.
  // The label stands at INT: row 3, column 0.
  WorkDir dir;
  dir.put("IZVOR.AUX", crlf({"5 2 0 0.0 4.0 0.0", "0", "11", "11", "11", "11", "00"}));
  dir.put("DRAGA.AUX", crlf({"", "", "", "", "", "", "", "", "  -12.34    1.00",
                             "   0.006    0.00"}));
  dir.put("DOPUN1.AUX", crlf({"1.0", "3.6 -0.4"}));
  auto r = run_program("STRUCRT", dir, "y\nP\ny\n\nn\nn\nn\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string wpg = dir.get("P.WPG");
  const std::string si = "0.99,0.99";  // HC = 45/8
  EXPECT_NE(wpg.find(crlf({mv("  3.40,  1.00"), label(si, "1", 23)})), std::string::npos)
      << wpg;
  EXPECT_NE(wpg.find(label(si, "  1 -12.34   .01", 40)), std::string::npos) << wpg;
  EXPECT_NE(wpg.find(crlf({mv("  2.60,   .20"), "\"CI   .50   1;\""})), std::string::npos)
      << wpg;
}

TEST(StrucrtReportPoints, FaultsAreFatalAndKeepWhatWasWritten) {
  struct C { std::string dopun; const char* says; };
  const C cases[] = {
      {"", "end of file"},
      {crlf({"0", "1 x"}), "malformed"},
      {crlf({"0", "3.5 1"}), "report point 1"},   // NINT(3.5)+1 = 5 > 4 rows
      {crlf({"0", "1 2", "-0.5 1"}), "report point 2"},  // NINT(-0.5)+1 = 0
      {crlf({"0", "1 4.5"}), "report point 1"},   // column 6 of 5
      {crlf({"0", "1E30 1"}), "report point 1"},
  };
  for (const C& c : cases) {
    WorkDir dir;
    put_all(dir);
    dir.put("DOPUN1.AUX", c.dopun);
    auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\nn\n");
    EXPECT_EQ(r.status, 1) << c.dopun;
    EXPECT_NE(r.err.find("DOPUN1.AUX"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    const std::string wpg = dir.get("PLOT.WPG");
    EXPECT_EQ(wpg.substr(0, 41), "\"IP603,521,7721,7639;SC   0   7   0   7;\"");
    EXPECT_EQ(wpg.find("LEGEND"), std::string::npos);
  }
}

// --------------------------------------------------------- legend shift

TEST(StrucrtLegend, PreskoMissingOrNotAskedFor) {
  {
    // No PRESKO.EXE anywhere: the dialogue goes on unnoticed.
    ScopedEnv no_interpreter("COMSPEC", std::nullopt);
    WorkDir dir;
    put_all(dir);
    auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\nn\ny\n-1 -3\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, UP_TO_TITLE + NATURAL_Q + NUMERICAL_Q + SHIFT_Q + "\r\n" + N_PROMPT +
                         final_box("PLOT.WPG"));
    // n1 = -1: XLEG = -0.8 - 25*HC with HC = 3/7; n2 = -3 counts as 0.
    EXPECT_NE(dir.get("PLOT.WPG").find(crlf({mv("-11.51,  3.20"),
                                             label(SI, "     LEGEND", 40)})),
              std::string::npos);
  }
  {
    // Answering no starts nothing.
    PreskoOnPath presko;
    WorkDir dir;
    put_all(dir);
    auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\nn\nno\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("PRESKO"), std::string::npos);
  }
}

TEST(StrucrtLegend, InterruptWhilePreskoRunsEndsPreskoAlone) {
  // The interpreter shows its arguments and sends SIGINT to its process
  // group, STRUCRT included. STRUCRT ignores it while it waits, goes on
  // with the n1 and n2 prompt and writes the same plot file as without the
  // interrupt, to its end, and ends with status 0.
  struct C {
    const char* what;
    const char* then;
  };
  const C cases[] = {{"no interrupt", ""}, {"SIGINT to the group", "kill -INT 0\n"}};
  for (const C& c : cases) {
    WorkDir bin;
    bin.put("SHELL.EXE", std::string("#!/bin/sh\nprintf '[%s]' \"$@\"\n") + c.then);
    ::chmod((bin.path() / "SHELL.EXE").c_str(), 0755);
    ScopedEnv comspec("COMSPEC", (bin.path() / "SHELL.EXE").string());
    WorkDir dir;
    put_all(dir);
    // run_command starts STRUCRT as a shell starts a job, the leader of a
    // process group of its own, which the signal reaches.
    const std::string typed = TYPED_UP_TO_TITLE + "y\ny\ny\n2 1\n";
    const RunResult r = suite::testing::run_command(
        {suite::testing::program_path("STRUCRT").string()}, dir, {typed, {}, 30});
    EXPECT_EQ(r.status, 0) << c.what << r.err;
    EXPECT_EQ(r.out, UP_TO_TITLE + NATURAL_Q + NUMERICAL_Q + SHIFT_Q +
                         "\r\n[/c][PRESKO.EXE 13]" + N_PROMPT + final_box("PLOT.WPG"))
        << c.what;
    EXPECT_EQ(dir.get("PLOT.WPG"), every_part_plot()) << c.what;
  }
}

TEST(StrucrtLegend, ShiftThatIsNotWholeNumbersIsFatal) {
  WorkDir dir;
  put_all(dir);
  auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "n\nn\ny\n1.5 2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("keyboard"), std::string::npos) << r.err;
}

// --------------------------------------------------- fatal and early ends

TEST(StrucrtFatal, BadInputsBeforeThePlotFileLeaveNone) {
  struct C { const char* name; std::string izvor; std::string draga; const char* typed; };
  const std::string short_field = DRAGA.substr(0, DRAGA.size() - 42);
  const C cases[] = {
      {"field too short", IZVOR, short_field, "y\nPLOT\ny\n"},
      {"field malformed", IZVOR, crlf({field_row("1.0", "x", "0", "0", "0")}), "y\nPLOT\ny\n"},
      {"grid header malformed", "4 5 0 0.0 three 0.0\r\n", DRAGA, "y\nPLOT\n"},
      {"grid header short", "4 5 0\r\n", DRAGA, "y\nPLOT\n"},
      {"mosaic short", crlf({"4 5 0 0.0 3.0 0.0", "0", "00000"}), DRAGA, "y\nPLOT\n"},
      {"grid over 5000 knots", crlf({"71 71 0 0.0 70.0 0.0", "0"}), DRAGA, "y\nPLOT\n"},
      {"one grid row", crlf({"1 5 0 0.0 3.0 0.0", "0", "01110"}), DRAGA, "y\nPLOT\n"},
      {"keyboard ends", IZVOR, DRAGA, "y\n"},
  };
  for (const C& c : cases) {
    WorkDir dir;
    dir.put("IZVOR.AUX", c.izvor);
    dir.put("DRAGA.AUX", c.draga);
    auto r = run_program("STRUCRT", dir, c.typed);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find("STRUCRT: fatal error"), std::string::npos) << c.name << r.err;
    EXPECT_FALSE(dir.has("PLOT.WPG")) << c.name;
  }
}

TEST(StrucrtFatal, MalformedCoastlineKeepsThePlotSoFar) {
  WorkDir dir;
  put_all(dir);
  dir.put("GRANICA.AUX", crlf({"0 0 3 0 1", "0 0 3 zero 1"}));
  auto r = run_program("STRUCRT", dir, TYPED_UP_TO_TITLE + "y\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("GRANICA.AUX"), std::string::npos) << r.err;
  EXPECT_EQ(dir.get("PLOT.WPG"),
            join({title_records(SI, "  1.48  5.60", "Test field"), FRAME, VECTORS,
                  {mv("  1.00,  1.00"), dr("  3.40,  1.00")}}));
}

}  // namespace
