#include "cola.h"

Cola c;
