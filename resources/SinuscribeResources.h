#pragma once

#include "resources/AfxResources.h"

// Every resource of the program, for AfxSetResourceSet at start.
const AfxResourceSet& SinuscribeResources();
