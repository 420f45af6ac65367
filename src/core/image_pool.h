// The pool of UI images: highlight cubes and other images a screen shows in varying numbers are
// taken from here and given back, never built and destroyed per use. Rule: as TemplatePool; the
// images wait, inactive, under the pool's root until a holder parents them under its own object.
#pragma once

#include <string>
#include <vector>

#include "core/template_pool.h"
#include "platform/ui_image.h"

namespace nightwall {

class ImagePool : public TemplatePool<platform::UiImage> {
public:
    using TemplatePool::TemplatePool;
};

}  // namespace nightwall
