// Frame rate request.
#include "services/screen_adaptor.h"

#include "platform/scene.h"

namespace nightwall {

void ScreenAdaptor::Awake() { scene().SetTargetFrameRate(60); }

}  // namespace nightwall
