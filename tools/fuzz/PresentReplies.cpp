// Reply types of the present server's application.
#include "fuzz/FuzzReplies.h"
#include "progression/GiftWinodw.h"

VQ_FUZZ_REPLIES(Present, PresentData);
