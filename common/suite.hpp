// Everything a program of the suite uses from the common library.
#pragma once

#include "checked.hpp"
#include "console.hpp"
#include "errors.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "grid.hpp"
#include "infobox.hpp"
#include "mosaic.hpp"
#include "records.hpp"
#include "screen.hpp"
