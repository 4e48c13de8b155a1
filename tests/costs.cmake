# The longest C++ tests and a rough cost of each: the longer of its times in
# seconds under AddressSanitizer and under ThreadSanitizer, read by ctest
# after the tests that gtest_discover_tests found. ctest -j starts the
# costliest first, so that a fresh build directory (CI's, a sanitizer
# build's), which has no timings of a previous run, does not find its
# longest test started last and running alone. A test named here that a run
# does not have (the ThreadSanitizer suite runs a subset) is passed over.
foreach(entry
    TypedApi.WeightedPathsMatchReference=85
    AllocationFailure.TypedApiAtEveryThreadCount=75
    Differential.WeightedPaths=67
    TypedApi.ConnectivityMatchesReference=48
    Differential.SparseWeightedForms=45
    UnitLengthEfficiency.ManyLevelsAndBatches=25
    Differential.Connectivity=22
    Differential.SparseForms=19
    Differential.SmallWorld=18
    TypedApi.NodeMeasuresMatchReference=15
    LocalEfficiency.MatchesReferenceAtEveryThreadCount=14
    AllocationFailure.SparseFormsAndThreadsWithoutScratch=12
    UnitLengthEfficiency.SumsPairsPerHopCountAtEveryThreadCount=10
    DegreePreservingRewiring.EveryGraphWithTheDegreesEquallyLikely=9
    SourceRanges.EveryCutGivesTheWholeGraphBits=9
    AllocationFailure.NeighbourhoodMeasuresAtEveryThreadCount=8
    WeightedPaths.EfficiencyInWavesIsTheMatrixFormsSum=6
    Resilience.CurvesAndOrdersMatchReference=6
    ThresholdingSeries.MatchesTheDenseReferenceOnItsCorrelations=5
    Inference.StatisticsComponentsAndExtentsMatchReference=4
    WeightedClustering.MatchesReferenceAtEveryThreadCount=3
    Betweenness.MatchesReferenceAtEveryThreadCount=3
    Differential.RandomGraph=3
    Differential.NodeMeasures=3
    Differential.RandomGraphScriptedDraws=3)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 cost)
  set_tests_properties(${name} PROPERTIES COST ${cost})
endforeach()
