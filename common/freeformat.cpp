#include "freeformat.hpp"
