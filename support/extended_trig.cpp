#include "support/extended_trig.h"
