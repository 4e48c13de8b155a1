/*
 * Matches model names exactly, case included, and sorts the models by whether they use draws.
 */
#include "small_world/small_world.h"

namespace tessaline {

std::optional<ReferenceModel> parse_reference_model(std::string_view name) {
  if (name == "rewire") return ReferenceModel::kRewire;
  if (name == "latticize") return ReferenceModel::kLatticize;
  if (name == "gnm") return ReferenceModel::kGnm;
  if (name == "ring") return ReferenceModel::kRing;
  if (name == "given") return ReferenceModel::kGiven;
  return std::nullopt;
}

// A new enumerator counts as drawing unless it is excluded here.
bool model_draws(ReferenceModel model) {
  return model != ReferenceModel::kRing && model != ReferenceModel::kGiven;
}

}  // namespace tessaline
