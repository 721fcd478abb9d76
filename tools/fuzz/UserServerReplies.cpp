// Reply types of the user and purchase server.
#include "device/PurchaseJson.h"
#include "fuzz/FuzzReplies.h"
#include "online/UserManager.h"

VQ_FUZZ_REPLIES(UserAndPurchaseServer, VQ::User::UserJson, VQ::Purchase::ProductJson, VQ::Purchase::PurchaseJson);
