#pragma once
// The desktop's stand-ins of the ad plugin classes ("com.talvern.ad." and a network's suffix),
// answered by the ad simulator: each "load" answers on a later frame with OnLoadStart and then
// OnLoadSuccess or OnLoadFailure (by the simulator's fill for the class), as messages carrying the
// request id to the object named in the load. An interstitial loaded with show is shown at once, as
// a full-screen panel with a countdown and a close button (the maker's own interstitial shows its
// page address, never fetched), answering OnShowStart, OnShowSuccess and at its end OnCloseStart,
// OnCloseSuccess. Banners and icons draw our house-ad art inside the square they were loaded with.
// A dialog ad is our modal dialog whose buttons send `method(value)` to the objects they name.
//
// The host's plugin objects carry no state of their own, so a class keeps its requests in load
// order: a show acts on the first one not shown yet, a close on the oldest.
namespace Morva::Android::Ad {

void InstallDesktopAdPlugins();
// Forgets every remembered request and removes the drawn banners (tests).
void ResetDesktopAdPlugins();

} // namespace Morva::Android::Ad
