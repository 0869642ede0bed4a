#include "arena/WallScript.h"
