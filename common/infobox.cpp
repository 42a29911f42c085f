#include "infobox.hpp"
