#pragma once
#include "pond/PondDecoration.h"
