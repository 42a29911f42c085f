// Stand-in for flow.cpp until it exists (see flow.hpp): does nothing.
#include "flow.hpp"

namespace suite {

void run_flow_points(Vaskel1Run&) {}
void write_outputs(Vaskel1Run&) {}

}  // namespace suite
