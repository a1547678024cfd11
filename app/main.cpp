#include "app/mainwindow/programstart.h"

int main(int argc, char **argv)
{
    return brisel::RunBrisel(argc, argv);
}
