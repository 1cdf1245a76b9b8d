#pragma once

#include "resources/AfxResources.h"

// Every resource of the program, handed to its application object.
const AfxResourceSet& SinuscribeResources();
