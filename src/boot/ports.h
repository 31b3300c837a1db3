#pragma once
/// Fills every port that the lower floors declare (framework, network, SDK, content) with the
/// boot's and the higher layers' own functions. The program calls it once, before the boot scene
/// loads.
namespace Korvane {

void FillPorts();

}  // namespace Korvane
