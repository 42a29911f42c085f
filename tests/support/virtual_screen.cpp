#include "virtual_screen.hpp"
