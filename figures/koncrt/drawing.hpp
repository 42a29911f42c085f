// The drawing steps of KONCRT's figure, each writing its records into the
// open plot file: the frame, the numerical boundary from MOSAIC.AUX, the
// isolines, the measuring stations and the legend.
#pragma once

#include "figure_texts.hpp"
#include "files.hpp"
#include "isolines.hpp"
#include "links.hpp"
#include "plotfile.hpp"
#include "records.hpp"

namespace suite::koncrt {

// Reads the frame record of the open POLUPO.AUX and draws the rectangle.
void draw_frame(figures::PlotFile& plot, RecordSource& polupo);

// The question, then the knots of MOSAIC.AUX's links marked and traced.
// Every mark is clear again afterwards.
void draw_numerical_boundary(figures::PlotFile& plot, KnotMarks& BMARK);

// The rest of POLUPO.AUX read and chained; each chain a move and draws.
// A chain outgrowing its buffer ends the program (status 0) after the
// message " Too small arays".
void draw_isolines(figures::PlotFile& plot, InputFile& polupo);

// The question, then a label S1, S2, ... and a circle at each station of
// TOCKE.AUX.
void draw_stations(figures::PlotFile& plot);

// The legend of the isoline codes from DOPUN2.AUX and POINT.AUX, after the
// shift dialogue; without either file there is no legend and no question.
// HC is the label height in centimetres.
void draw_legend(figures::PlotFile& plot, float HC, const FigureTexts& texts);

}  // namespace suite::koncrt
