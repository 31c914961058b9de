#include "entorno.h"
