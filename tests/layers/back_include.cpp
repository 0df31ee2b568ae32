// Compiled as the screen layer is: it may not see the toolkit above it.
#include "screen/video.h"
#include "dialogs/okbox.h"
