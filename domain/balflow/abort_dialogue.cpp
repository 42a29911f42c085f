#include "abort_dialogue.hpp"

#include <cstdint>
#include <optional>

#include "console.hpp"
#include "domain_records.hpp"
#include "errors.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "infobox.hpp"
#include "screen.hpp"

namespace suite::balflow {

namespace {

constexpr std::string_view QUESTION =
    R"L((/," Do you wish to abort the processing? (Y/N): ",$))L";

// Box lines of 59 characters: a blank, the left character, 55 inner
// characters, the right character, a blank.
std::string box_frame(char left, char inner, char right) {
  return frame_line(1, left, inner, 55, right, 1);
}

// A side line with a 55-character message between the frame characters.
std::string box_message(std::string_view text) {
  std::string s = box_frame(FRAME_V, ' ', FRAME_V);
  // Position 2 is the first inner character, after the blank and the left frame character. Exactly
  // 55 characters are exchanged (2 to 56), so the right frame character stays at 57 and the line
  // keeps its 59.
  s.replace(2, 55, padded(text, 55));
  return s;
}

char ask() {
  say(QUESTION);
  const char answer = read_answer();
  say("(/)");
  return answer;
}

}  // namespace

std::vector<std::string> abort_box_lines() {
  const std::string blank(59, ' ');
  const std::string side = box_frame(FRAME_V, ' ', FRAME_V);
  return {blank,
          blank,
          box_frame(FRAME_TL, FRAME_H, FRAME_TR),
          side,
          box_message("  Parhaps, you did not take into account that the net  "),
          box_message(" flow through the open boundary + the net flow through "),
          box_message(" the flow points on the coastal boundary must be zero. "),
          side,
          box_frame(FRAME_BL, FRAME_H, FRAME_BR),
          blank};
}

bool user_aborts(bool LCORR) {
  char answer = ' ';
  if (!LCORR) {
    answer = ask();
  } else {
    screen::clear();
    read_screen_colours(ColourCheck::unguarded);
    screen::set_position(6, 1);
    say("(/)");
    const std::vector<std::string> texts = abort_box_lines();
    std::vector<BoxLine> lines;
    for (std::size_t i = 0; i < texts.size(); ++i)
      lines.push_back({7 + static_cast<int>(i), 1, texts[i]});
    draw_lines(lines);
    answer = ask();
    // The cursor goes below the box, which ends in row 16, so that later console output does not
    // overwrite it.
    screen::set_position(21, 1);
  }
  // Only N or n lets the run go on; any other character, a blank included, counts as a yes.
  return !(answer == 'N' || answer == 'n');
}

void abort_processing() {
  // 1-3. The head of DOMAIN.AUX into NOVI.BAU; DOMAIN.AUX goes, but only
  // once NOVI.BAU is complete and on the disk. A DOMAIN.AUX too short keeps
  // the records read so far in NOVI.BAU.
  {
    InputFile domain = InputFile::open("DOMAIN.AUX");
    OutputFile novi = OutputFile::create_new("NOVI.BAU");
    novi.keep_records_on_fatal_error();
    for (int i = 1; i <= 3; ++i) {
      std::string record(80, ' ');
      read_or_fail(domain, "(A80)", {record});
      write(novi, "(A80)", {record});
    }
    domain.close();
    novi.close_synced();
    delete_file("DOMAIN.AUX");
  }
  // 4-7. The flows of the flow points in physical units.
  std::optional<InputFile> floflx = InputFile::try_open("FLOFLX.AUX");
  if (floflx) {
    InputFile adjust = InputFile::open("ADJUST.AUX");
    const AdjustHeader h = read_adjust_header(adjust, true);
    adjust.close();
    if (h.NROWS < 2)
      fatal(Fault::bad_input,
            "a grid of " + std::to_string(h.NROWS) +
                " rows has no grid step for the flows of FLOFLX.AUX",
            "read grid", "ADJUST.AUX");
    const float DX = (h.X2 - h.X1) / static_cast<float>(sub(h.NROWS, 1));
    float HLAYER = 0.0f;
    {
      InputFile sloj = InputFile::open("SLOJ.AUX");
      read_free_or_fail(sloj, {HLAYER});
      sloj.close();
    }
    say(R"L((/," The following flows must be taken into account:",/))L");
    const float FACT = DX * HLAYER * 10.0f;
    // A value left empty keeps what the record before gave it.
    std::int32_t row = 0;
    std::int32_t col = 0;
    float flux = 0.0f;
    for (int i = 1; i <= 10; ++i) {
      const ReadStatus s = read_free(*floflx, {row, col, flux});
      if (s == ReadStatus::end_of_file) break;
      if (s != ReadStatus::ok) read_failed(*floflx, s);
      say(R"L((" Flow:     ",E8.2," m^3/s"))L", {FACT * flux});
    }
    floflx->close();
  }
  // 8, 9.
  say(R"L((/," A positive sign means an inflow into the basin."))L");
  WAITEN();
  end_program(0);
}

}  // namespace suite::balflow
