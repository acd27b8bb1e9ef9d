/*
 * Drives the bar from the load: empty at the start, then the reported progress, and full at the
 * end whatever the result. Without a bar, nothing happens.
 */
#include "framework/scenes/DefaultLoadingCanvas.h"

#include "engine/ui/Image.h"

namespace AppCore {

void DefaultLoadingCanvas::OnSceneLoadStarted(SceneName) {
    if (_loadingBar) _loadingBar->setFillAmount(0);
}

void DefaultLoadingCanvas::OnSceneLoadPercentChanged(float percent) {
    if (_loadingBar) _loadingBar->setFillAmount(percent);
}

void DefaultLoadingCanvas::OnSceneLoadEnded(LoadSceneResult, SceneName) {
    if (_loadingBar) _loadingBar->setFillAmount(1);
}

}  // namespace AppCore
