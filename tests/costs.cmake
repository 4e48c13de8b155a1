# The longest C++ tests and a rough cost of each, in seconds under
# AddressSanitizer, read by ctest after the tests that gtest_discover_tests
# found. ctest -j starts the costliest first, so that a fresh build
# directory (CI's, a sanitizer build's), which has no timings of a previous
# run, does not find its longest test started last and running alone. A test
# named here that a run does not have (the ThreadSanitizer suite runs a
# subset) is passed over.
foreach(entry
    Differential.WeightedPaths=67
    Differential.SparseWeightedForms=31
    TypedApi.WeightedPathsMatchReference=24
    Differential.Connectivity=22
    Differential.SmallWorld=18
    AllocationFailure.TypedApiAtEveryThreadCount=14
    TypedApi.ConnectivityMatchesReference=11
    UnitLengthEfficiency.ManyLevelsAndBatches=9
    DegreePreservingRewiring.EveryGraphWithTheDegreesEquallyLikely=9
    WeightedPaths.EfficiencyInWavesIsTheMatrixFormsSum=6
    Differential.SparseForms=5
    ThresholdingSeries.MatchesTheDenseReferenceOnItsCorrelations=5
    LocalEfficiency.MatchesReferenceAtEveryThreadCount=4
    TypedApi.NodeMeasuresMatchReference=4
    Differential.RandomGraph=3
    AllocationFailure.SparseFormsAndThreadsWithoutScratch=3
    Differential.NodeMeasures=3
    AllocationFailure.NeighbourhoodMeasuresAtEveryThreadCount=3
    Inference.StatisticsComponentsAndExtentsMatchReference=3
    Differential.RandomGraphScriptedDraws=3)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 cost)
  set_tests_properties(${name} PROPERTIES COST ${cost})
endforeach()
