#include "records.hpp"
