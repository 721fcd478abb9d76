// The billing server's reply, as the older purchase path reads it (whole and as its status).
#include "device/BillingService.h"
#include "fuzz/FuzzReplies.h"

VQ_FUZZ_REPLIES(Billing, Morva::BillingJsonObject, Morva::CommonStatusReply);
