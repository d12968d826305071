#pragma once

#include <functional>

// The pseudo-random numbers of the illustrative examples (the wizard's example timeline): the runtime's
// std::rand unless another source is installed, so that tests can replay a sequence.
class ZRCOsRandom
{
public:
    using Source = std::function<int()>;

    // A number from 0 to RAND_MAX (for installed sources: any non-negative number).
    static int Next();
    // Installs source (empty: std::rand again); returns what was installed before.
    static Source Install(Source source);
};
