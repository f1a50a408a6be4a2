#pragma once

#include "common/subscription.h"

namespace objectdb {

// A live query stays registered while its subscription lives.
using Subscription = common::Subscription;

}  // namespace objectdb
