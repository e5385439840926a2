// The main program.

#include "app/startup/VantixApp.h"

int main(int argc, char** argv)
{
    app::VantixApp application(argc, argv);
    return application.Run();
}
