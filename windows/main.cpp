#include "Global.h"

int main(int argc, char** argv) { return skillcalc::Main(argc, argv); }
