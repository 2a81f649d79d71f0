#include "store/LikePattern.h"
