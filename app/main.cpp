// qxc: the standalone editor.

#include "app/QxcApplication.h"

int main()
{
    QxcApplication application;
    return application.run();
}
