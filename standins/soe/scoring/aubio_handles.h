#pragma once

#include <aubio/aubio.h>

#include <memory>

namespace soe {

// aubio's objects, each deleted by its own function.
template <auto Delete>
struct AubioDeleter {
    template <typename T>
    void operator()(T* object) const {
        Delete(object);
    }
};

using AubioVector = std::unique_ptr<fvec_t, AubioDeleter<del_fvec>>;
using AubioSpectrum = std::unique_ptr<cvec_t, AubioDeleter<del_cvec>>;

}  // namespace soe
