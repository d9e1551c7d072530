#include <iostream>

int main()
{
    std::cout << "menu-tool\n";
    return 0;
}
