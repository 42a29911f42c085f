#include "screen.hpp"
