// stb's image reader and writer for the browser build. The desktop links Debian's libstb; the
// browser compiles the same headers (Debian's libstb-dev) into the page here.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma clang diagnostic pop
