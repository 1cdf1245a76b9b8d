#pragma once

#include <afx/core/resources/AfxResources.h>

// Every resource of the program, handed to its application object.
const AfxResourceSet& SinuscribeResources();
