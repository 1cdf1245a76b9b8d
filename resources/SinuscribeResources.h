#pragma once

#include "framework/AfxResources.h"

// Every resource of the program, for AfxSetResourceSet at start.
const AfxResourceSet& SinuscribeResources();
