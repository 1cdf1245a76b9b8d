#include "TestApplication.h"
#include "TestResources.h"

// testpad, the framework tests' own program: the test application on the test
// resources, started the way any program on the framework starts.
int main(int argc, char** argv)
{
    TestResources resources;
    TestApp app(&resources.set());
    return AfxWinMain(argc, argv);
}
