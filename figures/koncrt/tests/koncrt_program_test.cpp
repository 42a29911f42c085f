// KONCRT run end to end: the real binary in a fresh working directory with
// small input files, the answers on standard input, the plot file, the
// console text and the exit status compared byte for byte.
//
// The basin of most tests: IZVOR.AUX "6 5 0 0.0 5.0 0.0", so NROWS = 6,
// NCOLS = 5, DX = 1 and the plot window 0..9. The standard height H = 3
// gives HC = 45/9 = 5 and the SI text 0.99,0.99 (both sizes capped).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "program_test.hpp"
#include "scoped_env.hpp"

namespace {

using suite::testing::crlf;
using suite::testing::run_program;
using suite::testing::RunResult;
using suite::testing::WorkDir;
using Lines = std::vector<std::string>;

// ------------------------------------------------------------ inputs

const std::string IZVOR = crlf({"6 5 0 0.0 5.0 0.0"});

// The frame (0,0)-(5,4); two segments of code 1 that join under (2,2) and
// (2,3), and one of code 2.
const std::string POLUPO = crlf({"  0.00  0.00  5.00  4.00 0",
                                 "  1  2  2  1.00  1.00  1.50  1.20",
                                 "  1  2  3  1.50  1.20  2.00  1.00",
                                 "  2  3  3  3.00  2.00  3.00  3.00"});
// One coastline polyline of two segments.
const std::string GRANICA = crlf({"0 0 1 0 1", "1 0 1 1 1"});
// One pier from (1, 1) to (2.5, 1) km: grid values 1,1 and 2,1.
const std::string PIER = crlf({"1.0 1.0 2.5 1.0"});
// Links (2,2)-(2,3) and (2,3)-(3,3): one trace of three knots.
const std::string MOSAIC = crlf({"  2  2  2  3", "  2  3  3  3"});
// One station at knot position (3, 4).
const std::string TOCKE = crlf({"0.0", "3 4"});
const std::string DOPUN2 = crlf({"1 1.5 1.2", "2 3.0 2.5"});
const std::string POINT = crlf({"   .1500E+01", "   .2500E+01"});

void put_basin(const WorkDir& dir) {
  dir.put("IZVOR.AUX", IZVOR);
  dir.put("POLUPO.AUX", POLUPO);
  dir.put("GRANICA.AUX", GRANICA);
  dir.put("PIER.AUX", PIER);
  dir.put("MOSAIC.AUX", MOSAIC);
  dir.put("TOCKE.AUX", TOCKE);
  dir.put("DOPUN2.AUX", DOPUN2);
  dir.put("POINT.AUX", POINT);
}

// ------------------------------------------------------- plot records

std::string label(const std::string& text, std::size_t width,
                  const std::string& si = "0.99,0.99") {
  std::string r = "\"CS30;SI" + si + ";LB" + text + "\x03\"";
  if (r.size() < width) r.resize(width, ' ');
  return r;
}
std::string mv(const std::string& xy) { return "\"PU;PA," + xy + ";\""; }
std::string dr(const std::string& xy) { return "\"PD;PA," + xy + ";\""; }

const std::string HEADER = "\"IP603,521,7721,7639;SC   0   9   0   9;\"";

// The title "Test": L = 4, X = 0.4*(5 - 0.75*3*6) + 1 = -2.4, Y = 5.6.
const Lines TITLE = {HEADER, "\"PA, -2.40  5.60;SP1;\"", label("Test", 60)};

const Lines FRAME = {mv("  1.00,  1.00"), dr("  5.00,  1.00"), dr("  5.00,  4.20"),
                     dr("  1.00,  4.20"), dr("  1.00,  1.00")};
const Lines COAST = {mv("  1.00,  1.00"), dr("  1.80,  1.00"), dr("  1.80,  1.80")};
const Lines PIERS = {mv("  1.80,  1.80"), dr("  2.60,  1.80")};
const Lines NUMERICAL = {mv("  1.80,  1.80"), dr("  1.80,  2.60"), dr("  2.60,  2.60")};
// Code 1: (1,1) -> (1.5,1.2) -> (2,1); code 2: (3,2) -> (3,3).
const Lines ISOLINES = {mv("  1.80,  1.80"), dr("  2.20,  1.96"), dr("  2.60,  1.80"),
                        mv("  3.40,  2.60"), dr("  3.40,  3.40")};
// Label one grid step beyond (3,4), circle at the station.
const Lines STATIONS = {mv("  3.40,  4.20"), label("S1 ", 25), mv("  2.60,  3.40"),
                        "\"CI   .40   1;\""};

// The legend at XLEG = 5.8, YLEG = 3.2 with RLEG = 0.16: lines at y = 3.2,
// 2.88, 2.64 and, for the entries, 2.32 and 2.08.
Lines legend(const std::string& unit = "   ppb (mg/l)", const std::string& x = "  5.80",
             const Lines& y = {"  3.20", "  2.88", "  2.64", "  2.32", "  2.08"},
             const std::string& si = "0.99,0.99") {
  return {mv(x + "," + y[0]), label("   LEGEND", 38, si),
          mv(x + "," + y[1]), label(unit, 38, si),
          mv(x + "," + y[2]), label(" Code     value  ", 40, si),
          mv(x + "," + y[3]), label(" 1      .15E+01 ", 40, si),
          mv("  2.20,  1.96"),  label(" 1  ", 40, si),
          mv(x + "," + y[4]), label(" 2      .25E+01 ", 40, si),
          mv("  3.40,  3.00"),  label(" 2  ", 40, si)};
}

std::string plot(const std::vector<Lines>& parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return crlf(all);
}

// ----------------------------------------------------- console texts

const std::string NAME_ASKED =
    "\r\nDefine the file-name that will contain the figure of"
    "\r\nreconstructed field (omitting the extension): ";
// The (/) after the typed name, and the size question.
const std::string SIZE_ASKED =
    "\r\n\r\n\r\nDo you wish the standard characters to describe the drawing  (Y/N):";
const std::string TITLE_ASKED =
    "\r\n\r\n Enter title for the figure of reconstructed "
    "\r\n                current field\r\n";
// The (/) once POLUPO.AUX is open, then the natural boundary question.
const std::string NATURAL_ASKED =
    "\r\n\r\n\r\n\r\nDo you wish the natural boundary to be drawn? (Y/N):";
const std::string NUMERICAL_ASKED =
    "\r\n\r\n\r\nDo you wish the numerical boundary to be drawn? (Y/N):";
const std::string STATIONS_ASKED =
    "\r\nDo you wish circles to be drawn at measuring stations? (Y/N): ";
const std::string SHIFT_ASKED = "\r\nDo you wish to shift LEGEND? (Y/N): ";
const std::string NXNY_ASKED = "\r\n\r\nENTER the value of nx and ny: ";

// The final box with the name written from position 12 + (30-L)/2 over
// the fill, and the program's end of line.
std::string final_box(const std::string& name,
                      const std::string& done =
                          "plotting the  concentration field is created.") {
  std::string rule;
  for (int i = 0; i < 46; ++i) rule += "\u2550";
  const std::size_t L = name.size();
  const std::size_t at = 12 + (30 - L) / 2;  // position of the name
  std::string named = "\u2551 The file ";
  for (std::size_t p = 13; p < at; ++p) named += "\u00b7";
  named += name + " ";
  for (std::size_t p = at + L + 1; p <= 44; ++p) named += "\u00b7";
  named += "for \u2551" + std::string(11, ' ');
  return "\r\n\r\n\u2554" + rule + "\u2557" + std::string(11, ' ') +
         "\r\n" + named +
         "\r\n\u2551 " + done + "\u2551" + std::string(11, ' ') +
         "\r\n\u255a" + rule + "\u255d" + std::string(11, ' ') + "\r\n";
}

// The whole console of a run with every file present and no shift.
const std::string FULL_CONSOLE = NAME_ASKED + SIZE_ASKED + TITLE_ASKED +
                                 NATURAL_ASKED + NUMERICAL_ASKED + STATIONS_ASKED +
                                 SHIFT_ASKED + final_box("PLOT.WPG");
// Name, standard size, title, yes to the boundaries and stations, no shift.
const std::string FULL_ANSWERS = "PLOT\nY\nTest\n\n\n\nN\n";

// --------------------------------------------------------- PRESKO stub

using suite::testing::ScopedEnv;

// A directory on PATH holding a PRESKO.EXE that appends its arguments to
// PRESKO.LOG in the working directory and shows one line; no command
// interpreter.
class PreskoOnPath {
 public:
  PreskoOnPath() : old_path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    bin_.put("PRESKO.EXE",
             "#!/bin/sh\necho \"$@\" >> PRESKO.LOG\nprintf 'PRESKO screen\\r\\n'\n");
    ::chmod((bin_.path() / "PRESKO.EXE").c_str(), 0755);
    ::setenv("PATH", (bin_.path().string() + ":" + old_path_).c_str(), 1);
  }
  ~PreskoOnPath() { ::setenv("PATH", old_path_.c_str(), 1); }
  PreskoOnPath(const PreskoOnPath&) = delete;
  PreskoOnPath& operator=(const PreskoOnPath&) = delete;

 private:
  ScopedEnv no_interpreter_{"COMSPEC", std::nullopt};
  WorkDir bin_;
  std::string old_path_;
};

// =============================================================== runs

TEST(KoncrtRun, WholeFigure) {
  WorkDir dir;
  put_basin(dir);
  const RunResult r = run_program("KONCRT", dir, FULL_ANSWERS);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, FULL_CONSOLE);
  EXPECT_EQ(dir.get("PLOT.WPG"), plot({TITLE, FRAME, COAST, PIERS, NUMERICAL,
                                       ISOLINES, STATIONS, legend()}));
  // Nothing else is written and no input is touched.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{
                             "DOPUN2.AUX", "GRANICA.AUX", "IZVOR.AUX", "MOSAIC.AUX",
                             "PIER.AUX", "PLOT.WPG", "POINT.AUX", "POLUPO.AUX",
                             "TOCKE.AUX"}));
  EXPECT_EQ(dir.get("POLUPO.AUX"), POLUPO);
}

TEST(KoncrtRun, AnswersNoLeaveOutTheirStep) {
  // "N" or "n" to a question leaves its step out; anything else goes on.
  struct C {
    const char* answers;  // natural, numerical, stations
    std::vector<Lines> parts;
  };
  const C cases[] = {
      {"n\nN\nn\n", {TITLE, FRAME, ISOLINES, legend()}},
      {"N\ny\nx\n", {TITLE, FRAME, NUMERICAL, ISOLINES, STATIONS, legend()}},
      {"Y\nn\n \n", {TITLE, FRAME, COAST, PIERS, ISOLINES, STATIONS, legend()}},
  };
  for (const C& c : cases) {
    WorkDir dir;
    put_basin(dir);
    const RunResult r =
        run_program("KONCRT", dir, std::string("PLOT\nY\nTest\n") + c.answers + "N\n");
    EXPECT_EQ(r.status, 0) << c.answers << r.err;
    EXPECT_EQ(r.out, FULL_CONSOLE) << c.answers;
    EXPECT_EQ(dir.get("PLOT.WPG"), plot(c.parts)) << c.answers;
  }
}

TEST(KoncrtRun, MissingOptionalFilesLeaveOutTheirRecords) {
  struct C {
    const char* missing;
    std::vector<Lines> parts;
  };
  const C cases[] = {
      {"GRANICA.AUX", {TITLE, FRAME, PIERS, NUMERICAL, ISOLINES, STATIONS, legend()}},
      {"PIER.AUX", {TITLE, FRAME, COAST, NUMERICAL, ISOLINES, STATIONS, legend()}},
      {"MOSAIC.AUX", {TITLE, FRAME, COAST, PIERS, ISOLINES, STATIONS, legend()}},
      {"TOCKE.AUX", {TITLE, FRAME, COAST, PIERS, NUMERICAL, ISOLINES, legend()}},
  };
  for (const C& c : cases) {
    WorkDir dir;
    put_basin(dir);
    std::remove((dir.path() / c.missing).c_str());
    const RunResult r = run_program("KONCRT", dir, FULL_ANSWERS);
    EXPECT_EQ(r.status, 0) << c.missing << r.err;
    EXPECT_EQ(r.out, FULL_CONSOLE) << c.missing;
    EXPECT_EQ(dir.get("PLOT.WPG"), plot(c.parts)) << c.missing;
  }
}

TEST(KoncrtRun, WithoutPolupoNoFrameBoundariesOrIsolines) {
  // After the title the console goes straight to the stations question.
  WorkDir dir;
  put_basin(dir);
  std::remove((dir.path() / "POLUPO.AUX").c_str());
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\n\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, NAME_ASKED + SIZE_ASKED + TITLE_ASKED + STATIONS_ASKED +
                       SHIFT_ASKED + final_box("PLOT.WPG"));
  EXPECT_EQ(dir.get("PLOT.WPG"), plot({TITLE, STATIONS, legend()}));
}

TEST(KoncrtRun, WithoutDopun2OrPointNoLegendAndNoShiftQuestion) {
  for (const char* missing : {"DOPUN2.AUX", "POINT.AUX"}) {
    WorkDir dir;
    put_basin(dir);
    std::remove((dir.path() / missing).c_str());
    const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\n\n\n\n");
    EXPECT_EQ(r.status, 0) << missing << r.err;
    EXPECT_EQ(r.out, NAME_ASKED + SIZE_ASKED + TITLE_ASKED + NATURAL_ASKED +
                         NUMERICAL_ASKED + STATIONS_ASKED + final_box("PLOT.WPG"))
        << missing;
    EXPECT_EQ(dir.get("PLOT.WPG"),
              plot({TITLE, FRAME, COAST, PIERS, NUMERICAL, ISOLINES, STATIONS}))
        << missing;
  }
}

TEST(KoncrtRun, BlankTitleWritesNoTitleLabel) {
  // Only the header and the first positioning at X = 1; characters beyond
  // the 40th never reach the plot.
  WorkDir dir;
  put_basin(dir);
  const RunResult r = run_program(
      "KONCRT", dir, "PLOT\nY\n" + std::string(40, ' ') + "beyond forty\n\n\n\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("PLOT.WPG"),
            plot({{HEADER, "\"PA,  1.00  5.60;SP1;\""}, FRAME, COAST, PIERS,
                  NUMERICAL, ISOLINES, STATIONS, legend()}));
}

// ------------------------------------------------------- LEGEND.AUX

TEST(KoncrtLegendAux, GivesTitleUnitAndFieldWordsWithoutTheTitleQuestion) {
  WorkDir dir;
  put_basin(dir);
  dir.put("LEGEND.AUX", crlf({"not used", "mg/m3", "Salinity", "never read"}));
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\n\n\n\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The size answer is followed directly by the (/) of POLUPO.AUX.
  EXPECT_EQ(r.out,
            NAME_ASKED + SIZE_ASKED + NATURAL_ASKED + NUMERICAL_ASKED +
                STATIONS_ASKED + SHIFT_ASKED +
                final_box("PLOT.WPG", "plotting the Salinity             is created."));
  // Salinity: L = 8, X = 0.4*(5 - 2.25*10) + 1 = -6.
  EXPECT_EQ(dir.get("PLOT.WPG"),
            plot({{HEADER, "\"PA, -6.00  5.60;SP1;\"", label("Salinity", 60)},
                  FRAME, COAST, PIERS, NUMERICAL, ISOLINES, STATIONS,
                  legend("       mg/m  ")}));
  EXPECT_EQ(dir.get("LEGEND.AUX"),
            crlf({"not used", "mg/m3", "Salinity", "never read"}));
}

TEST(KoncrtLegendAux, LongThirdLineShowsFortyInThePlotAndTwentyInTheBox) {
  WorkDir dir;
  put_basin(dir);
  const std::string third = "Nitrate in the upper layer, autumn survey 1987";
  dir.put("LEGEND.AUX", crlf({"", "", third}));
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nn\nn\nn\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(r.out.size() - final_box("PLOT.WPG").size()),
            final_box("PLOT.WPG", "plotting the Nitrate in the upper is created."));
  // L = 40 (the 40th character is the "e" of "surve"): X = 0.4*(5 - 2.25*42) + 1 = -34.8. The
  // unit text of a blank second line shows as blanks.
  EXPECT_EQ(dir.get("PLOT.WPG"),
            plot({{HEADER, "\"PA,-34.80  5.60;SP1;\"", label(third.substr(0, 40), 60)},
                  FRAME, ISOLINES, legend(std::string(13, ' '))}));
}

TEST(KoncrtLegendAux, ControlBytesOfTheFieldWordsDoNotReachTheTerminal) {
  // The final box shows the field words of the third line without its
  // escape and bell bytes; the plot file keeps the title as read.
  WorkDir dir;
  put_basin(dir);
  dir.put("LEGEND.AUX", crlf({"not used", "mg/m3", "Sal\x1b" "inity\x07"}));
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\n\n\n\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            NAME_ASKED + SIZE_ASKED + NATURAL_ASKED + NUMERICAL_ASKED +
                STATIONS_ASKED + SHIFT_ASKED +
                final_box("PLOT.WPG", "plotting the Salinity           is created.  "));
  EXPECT_NE(dir.get("PLOT.WPG").find(label("Sal\x1binity\x07", 60)), std::string::npos);
}

TEST(KoncrtLegendAux, FewerThanThreeLinesIsFatalBeforeAnyQuestion) {
  WorkDir dir;
  put_basin(dir);
  dir.put("LEGEND.AUX", crlf({"one", "two"}));
  const RunResult r = run_program("KONCRT", dir, FULL_ANSWERS);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("LEGEND.AUX"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.has("PLOT.WPG"));
}

// ---------------------------------------------- legend shift and PRESKO

TEST(KoncrtShift, PackageLetterChoosesPreskoArgument) {
  struct C {
    const char* package;
    const char* logged;  // PRESKO.LOG, empty when nothing was started
  };
  const C cases[] = {{"A\r\n", "11\n"}, {"M more text\r\n", "06\n"},
                     {"a\r\n", ""}, {"m\r\n", ""}, {"X\r\n", ""}, {"\r\n", ""}};
  for (const C& c : cases) {
    PreskoOnPath presko;
    WorkDir dir;
    put_basin(dir);
    dir.put("PACKAGE.AUX", c.package);
    const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\n\n\n\ny\n0 0\n");
    EXPECT_EQ(r.status, 0) << c.package << r.err;
    const std::string started = *c.logged ? "PRESKO screen\r\n" : "";
    EXPECT_EQ(r.out, NAME_ASKED + SIZE_ASKED + TITLE_ASKED + NATURAL_ASKED +
                         NUMERICAL_ASKED + STATIONS_ASKED + SHIFT_ASKED + "\r\n" +
                         started + NXNY_ASKED + final_box("PLOT.WPG"))
        << c.package;
    EXPECT_EQ(dir.has("PRESKO.LOG") ? dir.get("PRESKO.LOG") : "", c.logged)
        << c.package;
    EXPECT_EQ(dir.get("PLOT.WPG"), plot({TITLE, FRAME, COAST, PIERS, NUMERICAL,
                                         ISOLINES, STATIONS, legend()}))
        << c.package;
  }
}

TEST(KoncrtShift, InterpreterGetsTheCommandLineAndNoOpenFile) {
  // The interpreter that COMSPEC names gets "/c" and the command line as
  // one argument, and of the program's files not one: it lists the files
  // behind its descriptors, and none of the working directory but its own
  // list may be among them (the plot file is open all along).
  struct C {
    const char* package;
    const char* logged;
  };
  const C cases[] = {{"A\r\n", "[/c][PRESKO.EXE 11]"}, {"M\r\n", "[/c][PRESKO.EXE 06]"}};
  for (const C& c : cases) {
    WorkDir bin;
    bin.put("SHELL.EXE",
            "#!/bin/sh\nprintf '[%s]' \"$@\" > PRESKO.LOG\n"
            "for f in /proc/$$/fd/*; do readlink \"$f\"; done > FDS.LOG\n");
    ::chmod((bin.path() / "SHELL.EXE").c_str(), 0755);
    ScopedEnv comspec("COMSPEC", (bin.path() / "SHELL.EXE").string());
    WorkDir dir;
    put_basin(dir);
    dir.put("PACKAGE.AUX", c.package);
    const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\n\n\n\ny\n0 0\n");
    EXPECT_EQ(r.status, 0) << c.package << r.err;
    EXPECT_EQ(r.out, NAME_ASKED + SIZE_ASKED + TITLE_ASKED + NATURAL_ASKED +
                         NUMERICAL_ASKED + STATIONS_ASKED + SHIFT_ASKED + "\r\n" +
                         NXNY_ASKED + final_box("PLOT.WPG"))
        << c.package;
    EXPECT_EQ(dir.get("PRESKO.LOG"), c.logged) << c.package;
    EXPECT_EQ(dir.get("PLOT.WPG"), plot({TITLE, FRAME, COAST, PIERS, NUMERICAL,
                                         ISOLINES, STATIONS, legend()}))
        << c.package;
    const std::string here = std::filesystem::canonical(dir.path()).string() + "/";
    std::istringstream fds(dir.get("FDS.LOG"));
    int listed = 0;
    for (std::string file; std::getline(fds, file); ++listed) {
      if (file.rfind(here, 0) == 0) {
        EXPECT_EQ(file, here + "FDS.LOG") << c.package;
      }
    }
    EXPECT_GE(listed, 3) << c.package;
  }
}

TEST(KoncrtShift, ShiftMovesTheLegendLines) {
  // N1 = 3, N2 = 2: XLEG 5.8 + 2.4, YLEG 3.2 - 1.6. N2 below zero counts as
  // zero. A negative N1 puts the legend at 0.8*N1 - 25*HC: with H = 0.5,
  // HC = 7.5/9 and the SI text 0.42,0.83, at -0.8 - 20.83.
  struct C {
    const char* size_answers;
    const char* shift;
    std::string x;
    Lines y;
    std::string si;
  };
  const C cases[] = {
      {"Y\n", "3 2", "  8.20", {"  1.60", "  1.28", "  1.04", "   .72", "   .48"},
       "0.99,0.99"},
      {"Y\n", "0 -4", "  5.80", {"  3.20", "  2.88", "  2.64", "  2.32", "  2.08"},
       "0.99,0.99"},
      {"N\n0.5\n", "-1 0", "-21.63",
       {"  3.20", "  2.88", "  2.64", "  2.32", "  2.08"}, "0.42,0.83"},
  };
  for (const C& c : cases) {
    PreskoOnPath presko;
    WorkDir dir;
    put_basin(dir);
    dir.put("PACKAGE.AUX", "A\r\n");
    const RunResult r = run_program(
        "KONCRT", dir,
        std::string("PLOT\n") + c.size_answers + "Test\nn\nn\nn\ny\n" + c.shift + "\n");
    EXPECT_EQ(r.status, 0) << c.shift << r.err;
    const Lines title = {HEADER,
                         c.si == "0.99,0.99" ? "\"PA, -2.40  5.60;SP1;\""
                                             // 0.4*(5 - 0.75*0.5*6) + 1
                                             : "\"PA,  2.10  5.60;SP1;\"",
                         label("Test", 60, c.si)};
    EXPECT_EQ(dir.get("PLOT.WPG"),
              plot({title, FRAME, ISOLINES, legend("   ppb (mg/l)", c.x, c.y, c.si)}))
        << c.shift;
    EXPECT_EQ(dir.get("PRESKO.LOG"), "11\n");
  }
}

TEST(KoncrtShift, WithoutPackageAuxTheProgramEndsBeforeTheLegend) {
  // The plot keeps everything up to the stations; no prompt, no box.
  PreskoOnPath presko;
  WorkDir dir;
  put_basin(dir);
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\n\n\n\ny\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, NAME_ASKED + SIZE_ASKED + TITLE_ASKED + NATURAL_ASKED +
                       NUMERICAL_ASKED + STATIONS_ASKED + SHIFT_ASKED + "\r\n\r\n");
  EXPECT_EQ(dir.get("PLOT.WPG"),
            plot({TITLE, FRAME, COAST, PIERS, NUMERICAL, ISOLINES, STATIONS}));
  EXPECT_FALSE(dir.has("PRESKO.LOG"));
}

TEST(KoncrtShift, EmptyPackageAuxIsFatal) {
  PreskoOnPath presko;
  WorkDir dir;
  put_basin(dir);
  dir.put("PACKAGE.AUX", "");
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\n\n\n\ny\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("PACKAGE.AUX"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.has("PRESKO.LOG"));
}

// ------------------------------------------------ stations and legend

TEST(KoncrtStations, SixtyStationsAtMostAndTheirLabels) {
  // 61 stations along row 2; station n at (2, n/10): label at 0.8*X + 1.
  std::vector<std::string> tocke = {"7.5"};
  for (int n = 1; n <= 61; ++n)
    tocke.push_back("2 " + std::to_string(n / 10) + "." + std::to_string(n % 10));
  WorkDir dir;
  put_basin(dir);
  dir.put("TOCKE.AUX", crlf(tocke));
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\nn\nn\n\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string wpg = dir.get("PLOT.WPG");
  EXPECT_NE(wpg.find(label("S7 ", 25)), std::string::npos);
  EXPECT_NE(wpg.find(label("S60", 25)), std::string::npos);
  EXPECT_EQ(wpg.find("LBS61"), std::string::npos);
  // Station 7 at (2, 0.7): label at (2.6, 1.56), circle at (1.8, 0.76).
  EXPECT_NE(wpg.find(crlf({mv("  2.60,  1.56"), label("S7 ", 25), mv("  1.80,   .76"),
                           "\"CI   .40   1;\""})),
            std::string::npos);
  std::size_t circles = 0;
  for (std::size_t p = wpg.find("\"CI"); p != std::string::npos; p = wpg.find("\"CI", p + 1))
    ++circles;
  EXPECT_EQ(circles, 60u);
}

TEST(KoncrtStations, EmptyValuesKeepThoseOfTheRecordBefore) {
  // Station 2 gives only X ("5,,"), station 3 nothing ("/"): each keeps
  // the values of the station before. The second legend entry gives no XP,
  // so its code mark keeps the first entry's XP.
  WorkDir dir;
  put_basin(dir);
  dir.put("TOCKE.AUX", crlf({"0.0", "3 4", "5,,", "/"}));
  dir.put("DOPUN2.AUX", crlf({"1 1.5 1.2", "2,,2.5"}));
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\nn\nn\n\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const Lines stations = {
      mv("  3.40,  4.20"), label("S1 ", 25), mv("  2.60,  3.40"), "\"CI   .40   1;\"",
      mv("  5.00,  4.20"), label("S2 ", 25), mv("  4.20,  3.40"), "\"CI   .40   1;\"",
      mv("  5.00,  4.20"), label("S3 ", 25), mv("  4.20,  3.40"), "\"CI   .40   1;\""};
  Lines legend_lines = legend();
  legend_lines[12] = mv("  2.20,  3.00");
  EXPECT_EQ(dir.get("PLOT.WPG"), plot({TITLE, FRAME, ISOLINES, stations, legend_lines}));
}

TEST(KoncrtStations, OnlyTheFirstValueMeansNoStations) {
  WorkDir dir;
  put_basin(dir);
  dir.put("TOCKE.AUX", crlf({"1.0"}));
  const RunResult r = run_program("KONCRT", dir, FULL_ANSWERS);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("PLOT.WPG"),
            plot({TITLE, FRAME, COAST, PIERS, NUMERICAL, ISOLINES, legend()}));
}

TEST(KoncrtLegend, NineEntriesAtMost) {
  // Twelve entries in DOPUN2.AUX and only nine values in POINT.AUX.
  std::vector<std::string> dopun2, point;
  for (int k = 1; k <= 12; ++k) dopun2.push_back(std::to_string(k % 10) + " 0 0");
  for (int k = 1; k <= 9; ++k) point.push_back("      " + std::to_string(k) + "0000");
  WorkDir dir;
  put_basin(dir);
  dir.put("DOPUN2.AUX", crlf(dopun2));
  dir.put("POINT.AUX", crlf(point));
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\nn\nn\nn\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string wpg = dir.get("PLOT.WPG");
  EXPECT_NE(wpg.find(label(" 9      .90E+01 ", 40)), std::string::npos);
  EXPECT_EQ(wpg.find("LB 0 "), std::string::npos);
  // Entry 9 at y = 2.56 - 1.5*9*0.16 = 0.4, its mark at (1, 1).
  const std::string last = crlf({mv("  5.80,   .40"), label(" 9      .90E+01 ", 40),
                                 mv("  1.00,  1.00"), label(" 9  ", 40)});
  ASSERT_GE(wpg.size(), last.size());
  EXPECT_EQ(wpg.substr(wpg.size() - last.size()), last);
}

// ------------------------------------------------------------ isolines

TEST(KoncrtIsolines, FrameOnlyPolupoDrawsNoIsolines) {
  WorkDir dir;
  put_basin(dir);
  dir.put("POLUPO.AUX", crlf({"  0.00  0.00  5.00  4.00 0"}));
  const RunResult r = run_program("KONCRT", dir, FULL_ANSWERS);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("PLOT.WPG"), plot({TITLE, FRAME, COAST, PIERS, NUMERICAL,
                                       STATIONS, legend()}));
}

TEST(KoncrtIsolines, FiveThousandSegmentsOfOneLongChain) {
  // 5001 segments of code 1 from P(k-1) to P(k), P(k) = (k/100, k%100),
  // filed in ascending rows: the first 5000 are one chain, one move and
  // 5000 draws ending at P(5000) = (50, 0); the 5001st is not read.
  Lines polupo = {"  0.00  0.00 50.00 99.00 0"};
  for (int k = 1; k <= 5001; ++k) {
    char rec[40];
    std::snprintf(rec, sizeof rec, "%3d%3d%3d%6.2f%6.2f%6.2f%6.2f", 1, 1 + (k - 1) / 10, 1,
                  (k - 1) / 100 * 1.0, (k - 1) % 100 * 1.0, k / 100 * 1.0, k % 100 * 1.0);
    polupo.push_back(rec);
  }
  WorkDir dir;
  put_basin(dir);
  dir.put("POLUPO.AUX", crlf(polupo));
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\nTest\nn\nn\nn\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string wpg = dir.get("PLOT.WPG");
  const std::string frame = crlf({mv("  1.00,  1.00"), dr(" 41.00,  1.00"),
                                  dr(" 41.00, 80.20"), dr("  1.00, 80.20"),
                                  dr("  1.00,  1.00")});
  const std::string first = crlf({mv("  1.00,  1.00"), dr("  1.00,  1.80"),
                                  dr("  1.00,  2.60")});
  const std::string last = crlf({dr(" 40.20, 80.20"), dr(" 41.00,  1.00")}) +
                           crlf({mv("  5.80,  3.20")});  // the legend follows
  const std::size_t at = wpg.find(frame);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(wpg.compare(at + frame.size(), first.size(), first), 0);
  const std::size_t end = wpg.find(last);
  ASSERT_NE(end, std::string::npos);
  // One move and 5000 draws, 24 bytes each with CR LF, up to the end of
  // the last draw.
  EXPECT_EQ(end + 2 * 24 - (at + frame.size()), 5001u * 24u);
}

// -------------------------------------------------------- name dialogue

TEST(KoncrtName, ExistingPlotFileOverwrittenOnlyAfterYes) {
  // "n" asks for the name again and the old file stays; "Y" deletes it and
  // the new figure takes its name.
  const std::string overwrite =
      "\r\n\r\n\r\nThere exist a HPGL-file. Do you wish to overwrite it? (Y/N): ";
  {
    WorkDir dir;
    put_basin(dir);
    dir.put("PLOT.WPG", "old");
    const RunResult r =
        run_program("KONCRT", dir, "PLOT\nn\nOTHER\nY\nTest\n\n\n\nN\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, NAME_ASKED.size() + overwrite.size() + NAME_ASKED.size()),
              NAME_ASKED + overwrite + NAME_ASKED);
    EXPECT_EQ(dir.get("PLOT.WPG"), "old");
    EXPECT_EQ(dir.get("OTHER.WPG"), plot({TITLE, FRAME, COAST, PIERS, NUMERICAL,
                                          ISOLINES, STATIONS, legend()}));
  }
  {
    WorkDir dir;
    put_basin(dir);
    dir.put("PLOT.WPG", "old");
    const RunResult r = run_program("KONCRT", dir, "PLOT\ny\n" + FULL_ANSWERS.substr(5));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.get("PLOT.WPG"), plot({TITLE, FRAME, COAST, PIERS, NUMERICAL,
                                         ISOLINES, STATIONS, legend()}));
  }
}

TEST(KoncrtName, MissingIzvorIsFatalAfterTheNameDialogue) {
  // The older plot file the user agreed to overwrite is gone, and no new
  // one exists.
  WorkDir dir;
  put_basin(dir);
  std::remove((dir.path() / "IZVOR.AUX").c_str());
  dir.put("PLOT.WPG", "old");
  const RunResult r = run_program("KONCRT", dir, "PLOT\nY\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("IZVOR.AUX"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.has("PLOT.WPG"));
}

TEST(KoncrtName, TypedControlBytesDoNotReachTheTerminal) {
  // The file gets the name as typed; the final box and a fatal report show
  // it without its control bytes.
  {
    WorkDir dir;
    put_basin(dir);
    const RunResult r = run_program("KONCRT", dir, "PL\x1bOT\nY\nTest\n\n\n\nN\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, FULL_CONSOLE);
    EXPECT_EQ(dir.get("PL\x1bOT.WPG"), plot({TITLE, FRAME, COAST, PIERS, NUMERICAL,
                                             ISOLINES, STATIONS, legend()}));
  }
  {
    WorkDir dir;
    put_basin(dir);
    const RunResult r = run_program("KONCRT", dir, "sub\x1b/X\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\"sub/X.WPG\""), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
  }
}

// ----------------------------------------------------------- fatal ends

Lines with(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Lines plot_left_frame() { return with(TITLE, FRAME); }
Lines plot_left_isolines() { return with(plot_left_frame(), ISOLINES); }
// The legend up to the code mark of its first entry.
Lines legend_to_entry_one() {
  const Lines l = legend();
  return with(plot_left_isolines(), Lines(l.begin(), l.begin() + 10));
}

TEST(KoncrtFatal, BadInputsEndWithStatusOneNamingTheFile) {
  struct C {
    const char* name;
    const char* file;
    std::string contents;
    const char* answers;
    Lines plot_left;  // the records written before the fault
  };
  const C cases[] = {
      {"empty POLUPO.AUX", "POLUPO.AUX", "", "PLOT\nY\nTest\n", TITLE},
      {"malformed frame", "POLUPO.AUX", crlf({"  0.00  x.00  5.00  4.00 0"}),
       "PLOT\nY\nTest\n", TITLE},
      {"isoline code 11", "POLUPO.AUX",
       crlf({"  0.00  0.00  5.00  4.00 0", " 11  2  2  1.00  1.00  1.50  1.20"}),
       "PLOT\nY\nTest\nn\nn\n", plot_left_frame()},
      {"isoline code 0 of a blank record", "POLUPO.AUX",
       crlf({"  0.00  0.00  5.00  4.00 0", ""}), "PLOT\nY\nTest\nn\nn\n",
       plot_left_frame()},
      {"link knot beyond the last column", "MOSAIC.AUX", crlf({"  2  2  2  6"}),
       "PLOT\nY\nTest\nn\n\n", plot_left_frame()},
      {"link knot of a blank field", "MOSAIC.AUX", crlf({"  2  2      "}),
       "PLOT\nY\nTest\nn\n\n", plot_left_frame()},
      {"malformed link", "MOSAIC.AUX", crlf({"  2  2  2  a"}), "PLOT\nY\nTest\nn\n\n",
       plot_left_frame()},
      {"malformed segment", "POLUPO.AUX",
       crlf({"  0.00  0.00  5.00  4.00 0", "  1  2  2  1.00  1.0x  1.50  1.20"}),
       "PLOT\nY\nTest\nn\nn\n", plot_left_frame()},
      {"empty TOCKE.AUX", "TOCKE.AUX", "", "PLOT\nY\nTest\nn\nn\n\n",
       plot_left_isolines()},
      {"malformed station", "TOCKE.AUX", crlf({"0", "3 4", "x 1"}),
       "PLOT\nY\nTest\nn\nn\n\n", with(plot_left_isolines(), STATIONS)},
      {"POINT.AUX shorter than DOPUN2.AUX", "POINT.AUX", crlf({"   .1500E+01"}),
       "PLOT\nY\nTest\nn\nn\nn\nN\n", legend_to_entry_one()},
      {"legend code of two digits", "DOPUN2.AUX", crlf({"1 1.5 1.2", "12 3.0 2.5"}),
       "PLOT\nY\nTest\nn\nn\nn\nN\n", legend_to_entry_one()},
      {"grid beyond 5000 knots", "IZVOR.AUX", crlf({"71 71 0 0.0 70.0 0.0"}),
       "PLOT\n", {}},
      {"grid of one row", "IZVOR.AUX", crlf({"1 5 0 0.0 0.0 0.0"}), "PLOT\n", {}},
  };
  for (const C& c : cases) {
    WorkDir dir;
    put_basin(dir);
    dir.put(c.file, c.contents);
    const RunResult r = run_program("KONCRT", dir, c.answers);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(c.file), std::string::npos) << c.name << ": " << r.err;
    if (c.plot_left.empty())
      EXPECT_FALSE(dir.has("PLOT.WPG")) << c.name;
    else
      EXPECT_EQ(dir.get("PLOT.WPG"), crlf(c.plot_left)) << c.name;
  }
}

}  // namespace
