#include <gtest/gtest.h>
#include "games/arcade/invaders/invaders.h"
