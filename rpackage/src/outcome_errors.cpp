#include "outcome_errors.h"

#include <Rinternals.h>

namespace tessaline_r {

void raise_unless_done(tessaline::Outcome outcome, int n) {
  switch (outcome) {
    case tessaline::Outcome::kDone:
      return;
    case tessaline::Outcome::kOutOfMemory:
      Rf_error("could not allocate the scratch memory for n = %d nodes", n);
    case tessaline::Outcome::kInterrupted:
      tessaline::host_raise_interrupt();
      // R's interrupt does not return; should a front end resume it, the
      // call still ends without a result.
      Rf_error("interrupted by the user");
    case tessaline::Outcome::kFailed:
      Rf_error("the computation for n = %d nodes failed", n);
  }
}

}  // namespace tessaline_r
