\name{tl_small_world}
\alias{tl_small_world}
\alias{as.data.frame.tl_small_world}
\title{Small-World Coefficients against Random and Lattice References}
\description{
  Compares the clustering \eqn{C} and characteristic path length \eqn{L} of
  a network with those of random and lattice reference graphs of the same
  size, and returns the small-world coefficients sigma (Humphries and
  Gurney 2008) and omega (Telesford et al. 2011), the measures of every
  reference graph and the settings that reproduce the run. Given a list of
  networks (a cohort: subjects, densities, groups), it analyses each and
  returns them together, with a tidy data frame of one row per network.
}
\usage{
tl_small_world(network, nrand = 20, random = c("rewire", "gnm"),
               lattice = c("latticize", "ring", "none"), swaps = 10,
               connected = TRUE, defined_only = FALSE, weights = NULL,
               efficiency = FALSE, seed = NULL,
               threads = tl_threads(), ..., lattice_swaps = 20000,
               lattice_patience = 30, ring = c("random", "given"),
               clustering = c("local", "transitivity"),
               omega_rule = c("max", "mean"),
               disconnected = c("largest", "refuse", "whole"),
               keep = FALSE, references = NULL, local_efficiency = FALSE,
               labels = NULL, retries = 2, checkpoint = NULL,
               lattice_cost = c("weighted", "binary"))
\method{as.data.frame}{tl_small_world}(x, row.names = NULL, optional = FALSE, ...)
}
\arguments{
  \item{network}{an undirected network: a square symmetric logical or
    numeric matrix, a sparse matrix of the \pkg{Matrix} package, an
    \pkg{igraph} graph, a \code{\link{tl_graph}}, or an edge list of node
    numbers from 1 (its nodes numbered up to the largest; a third column,
    such as that of \code{tl_threshold(form = "edges")}, holds strengths
    for \code{weights = "inverse"} or \code{"neglog"}). The diagonal (a
    loop) is ignored. Entries must be 0 and 1
    unless \code{weights} is \code{"inverse"} or \code{"neglog"}; then every
    non-zero entry is an edge and its value the edge's strength. Every form
    is read as its edges, and it and its reference graphs are built and
    measured from them, in memory of the order of the nodes and edges: no
    \eqn{n \times n}{n x n} matrix is made, so networks of far more than
    46340 nodes can be analysed, and every form of one network gives the
    same results, to the last bit. (With \code{weights} the weighted measures lay
    each graph out densely, 28 bytes per pair of nodes.) Or a
    list of such networks (for example the list that
    \code{\link{tl_threshold}(x, density = )} returns): each is analysed
    with the same settings and the result is a
    \code{"tl_small_world_cohort"} (see \code{\link{tl_small_world_cohort}}).
    Every network of the list is read and checked before any is analysed,
    and a refusal or warning names it: \code{network[[3]]: ...}.}
  \item{nrand}{the number of reference graphs of each model, a whole number
    from 1.}
  \item{random}{the random model: \code{"rewire"}, degree-preserving
    rewiring of the network by double-edge swaps (Maslov and Sneppen 2002),
    or \code{"gnm"}, a uniform random graph with the network's numbers of
    nodes and edges.}
  \item{lattice}{the lattice model: \code{"latticize"}, the same swaps of the
    network's edges, accepted only when they bring edges no farther from
    the diagonal of a ring order of the nodes (Sporns and Zwi 2004), until
    they converge (see \code{lattice_swaps}), so that every node keeps its
    degree; \code{"ring"}, the ring lattice with the
    network's numbers of nodes and edges (one graph, as it has no
    randomness); or \code{"none"}, which leaves omega \code{NA}.}
  \item{swaps}{swaps attempted per edge of the network for the random
    model \code{"rewire"}, a finite number \eqn{\ge 0}; each random graph
    gets \code{round(swaps * m)} attempts for \code{m} edges.}
  \item{connected}{whether a swap that would disconnect a reference graph is
    undone (\code{TRUE}, the default) or kept. \code{"gnm"} and
    \code{"ring"} references ignore it; a disconnected reference's \eqn{L}
    is that of its largest component.}
  \item{defined_only}{for \code{clustering = "local"}: \code{FALSE} (the
    default) averages the local clustering over all nodes, a node of fewer
    than two neighbours counting 0, as NetworkX's
    \code{average_clustering} does (and \code{mean(tl_clustering(x),
    na.rm = TRUE)} does not); \code{TRUE} averages over the nodes of two or
    more neighbours only, as \pkg{igraph}'s
    \code{transitivity(type = "localaverage")} does by default. See
    Details.}
  \item{weights}{\code{NULL} (or \code{NA}) for the efficiency with unit
    lengths only, whatever the network holds (an \pkg{igraph} graph's edge
    attribute \code{weight} is not read); a numeric matrix shaped like
    \code{network} holding edge lengths, as in
    \code{\link{tl_mean_path_length}}; or
    \code{"inverse"} or \code{"neglog"}, which read the network's values as
    strengths \eqn{s} and turn them into lengths \eqn{1/s} or
    \eqn{-\log s} (strengths in \eqn{(0, 1]}). With weights the result
    also holds a weighted analysis (\code{weighted}, see Details and
    Value) beside the binary one, which the weights leave unchanged to the
    last bit.}
  \item{efficiency}{whether to measure the global efficiency (unit lengths)
    of the network and of every reference graph. It costs a shortest-path
    search from every node of every graph, so it is off by default, and
    \eqn{E} is then \code{NA} throughout.}
  \item{seed}{a whole number \eqn{k}, as \code{\link{set.seed}} takes it,
    that fixes every reference graph (see \sQuote{Seeds and streams} in
    Details); \code{NULL} draws \eqn{k} from R's generator as it stands.}
  \item{threads}{the number of threads, a whole number from 1;
    \code{\link{tl_threads}()} gives the package's setting. A network's
    reference graphs are built on these threads at once, one graph per
    thread (a graph's measures take the threads left over), and across
    futures through \code{future::plan()} (see Details); the result is
    the same at every count.}
  \item{\dots}{further arguments to \code{future.apply::future_lapply},
    by name: \code{future.envir}, \code{future.stdout},
    \code{future.conditions}, \code{future.globals},
    \code{future.scheduling}, \code{future.chunk.size} or
    \code{future.label}. Any other is refused: \code{future.seed} is always
    \code{NULL} (the streams come from \code{seed}) and
    \code{future.packages} always \code{"tessaline"}. Without
    \code{future.scheduling} or \code{future.chunk.size}, each future
    takes one network (for a single network, one chunk of its references,
    about four chunks per worker of the plan).}
  \item{lattice_swaps}{the most swaps attempted per edge for a lattice
    reference, a finite number \eqn{\ge 0}: a cap that a converging
    latticization rarely reaches (see Details). Like the two below, it
    follows \code{\dots} and is given by name.}
  \item{lattice_patience}{the convergence window: a lattice reference is
    converged, and stops, once a whole sweep of its near swaps and then
    this many random attempts per edge have each settled, shortening its
    ring (the summed ring distance of its edges) by at most 1/1000 of it
    (on graphs of up to a few hundred edges, not at all), a finite
    number \eqn{\ge 0}; 30 by default (see Details for why). 0 sets no
    window and makes every one of the \code{lattice_swaps} attempts; such
    references are not converged, and the result warns.}
  \item{ring}{the ring order the lattice references pull edges toward:
    \code{"random"} (the default), a fresh uniformly drawn order for every
    reference, so that the result does not depend on how the nodes are
    labelled; or \code{"given"}, the order of the nodes as given, for nodes
    embedded on purpose (a ring of regions, say).}
  \item{clustering}{how \eqn{C} is taken, for the network and every
    reference alike: \code{"local"} (the default), the mean of the local
    clustering coefficients (Watts and Strogatz), as Humphries and Gurney
    (2008) define sigma; or \code{"transitivity"}, three times the
    triangles over the connected triples (the global clustering), as
    NetworkX's \code{sigma} takes it (NetworkX's \code{omega} takes the
    mean local clustering, \code{average_clustering}, as the default
    here does). \code{NA} for a
    graph without a connected triple.}
  \item{omega_rule}{how omega's \eqn{C_{latt}}{C_latt} comes from the
    lattice references: \code{"max"} (the default), the largest of their
    clustering, as Telesford et al. (2011) and NetworkX's \code{omega}
    take it; or \code{"mean"}, their mean, as the coefficient's formula is
    often read. Either is never taken below \eqn{C} (see Details).}
  \item{disconnected}{what a network of more than one component becomes:
    \code{"largest"} (the default), its largest component, with a warning
    that says how many nodes of how many were kept; \code{"refuse"}, an
    error; or \code{"whole"}, every node, with references built from the
    whole network (this needs \code{connected = FALSE}) and each graph's
    \eqn{L} taken within its largest component. \code{\link{tl_rewire}}
    and \code{\link{tl_latticize}} take the same argument, with the same
    default, warning and refusal.}
  \item{keep}{whether to return the reference graphs themselves (as
    \code{references}, see Value), so that any other measure can be
    normalised against the very graphs behind sigma and omega.}
  \item{references}{\code{NULL} to build the reference graphs, or those to
    use instead: \code{list(random = , lattice = )}, each a list of edge
    lists (two-column matrices of node numbers, one row per edge, numbering
    the analysed nodes from 1), as \code{keep = TRUE} returns them;
    \code{lattice} may be left out (omega is then \code{NA}). They are
    measured as given, so passing back the kept references of a run gives
    that run's sigma, omega and measures; \code{nrand}, \code{random},
    \code{lattice} and the swap settings are then not used.}
  \item{labels}{with a list of networks, \code{NULL} or a data frame of one
    row per network that describes it (for example columns \code{subject},
    \code{group} and \code{density}). \code{NULL} gives a column
    \code{network} of the list's names (or 1 to N). When the frame has no
    \code{density} column and every network carries the attribute
    \code{"density"} (as \code{\link{tl_threshold}}'s do), a
    \code{density} column is added from it; where \code{tl_threshold}
    could not reach the density asked for (too few non-zero strengths),
    the density a graph that reaches it has, so that such a network stays
    with its density's group. Before any network is
    analysed, a \code{density} column must be numeric without \code{NA},
    \code{subject} and \code{group} columns must have no \code{NA}, and no
    two rows of a given frame may be the same (with their density); a
    refusal names the column or rows.}
  \item{retries}{how many times a unit of work (here a network of a list, or a chunk of a single network's references) whose future
    was lost (its worker died, its batchtools job was cancelled or expired)
    is run again, with the same inputs and
    streams, so the result is the one a run without failures gives: a whole
    number from 0, by default 2. An error of the computation itself is not
    retried, nor a job that hit its time or memory limit. See \link{tessaline-futures}.}
  \item{checkpoint}{\code{NULL}, or a directory that keeps each finished
    unit's result as it arrives; the same call made again reads them back
    and computes only the rest, with the same result. A directory holding
    another call's results is refused. See \link{tessaline-futures}.}
  \item{x, row.names, optional}{for \code{as.data.frame}: a
    \code{"tl_small_world"} result; the other two are ignored.}
  \item{local_efficiency}{whether to measure the mean local efficiency
    \eqn{E_{loc}}{E_loc} of the network and of every reference graph
    (see Details).}
  \item{lattice_cost}{with \code{weights} that give strengths, what the
    lattice references pull toward the ring: \code{"weighted"} (the
    default), the summed ring distance times strength, as the Brain
    Connectivity Toolbox's \code{latmio_und} scores a weighted matrix, so
    strong edges end nearest the ring; or \code{"binary"}, the ring
    distance alone, which leaves the weights out of the lattice and every
    binary result as it is without them. A matrix of lengths carries no
    strengths and always takes \code{"binary"}; \code{settings$lattice_cost}
    says which was used.}
}
\details{
  \eqn{C} is the mean local clustering coefficient (or the transitivity,
  see \code{clustering}), \eqn{L} the
  characteristic path length (the mean over the nodes of the largest
  component of each node's mean hop distance to the others, as
  \code{\link{tl_path_length}} computes it from that component's lowest node)
  and \eqn{E} the global efficiency (Latora and Marchiori 2001), of the
  network and of the references alike only with \code{efficiency = TRUE},
  since neither sigma nor omega uses it. Then
  \deqn{\sigma = \frac{C / C_{rand}}{L / L_{rand}}, \qquad
        \omega = \frac{L_{rand}}{L} - \frac{C}{C_{latt}}}{sigma = (C / C_rand) / (L / L_rand),
        omega = L_rand / L - C / C_latt}
  with the means over the random references (Humphries and Gurney 2008).
  \eqn{C_{latt}}{C_latt} is, by Telesford et al. (2011), the largest
  clustering over the lattice references (\code{omega_rule = "max"}; the
  mean with \code{"mean"}), and never below \eqn{C}: the network is itself
  a graph of its degrees, so a lattice reference less clustered than the
  network has not reached the lattice, and \eqn{C} stands in, as in
  NetworkX's \code{omega} since its fix of omega's bounds. Omega then
  reduces to \eqn{L_{rand}/L - 1}{L_rand / L - 1}, with no clustering term
  left; the result says so in \code{lattice_floored}, the printed result
  in a line, and a warning names the remedy (more lattice effort:
  \code{lattice_patience}, or \code{lattice_swaps} when references stopped
  at that cap). The value used is \code{lattice_C}, beside
  \code{lattice_C_max} and \code{lattice_C_mean}. \eqn{\sigma > 1} and
  \eqn{\omega} near 0 mark a small world; \eqn{\omega} near \eqn{-1} a
  lattice and near 1 a random graph. A coefficient whose arithmetic is
  undefined (for example \eqn{0/0} when neither the network nor its random
  references have a triangle) is \code{NA}.

  \strong{Lattice references.} A latticization is a descent, not a
  sampler: it keeps a swap only when the two new edges' summed ring
  distance \eqn{\min(|i - j|, n - |i - j|)}{min(|i - j|, n - |i - j|)}
  (positions on the ring) is at most that of the two edges they replace.
  Ties are kept, as Sporns and Zwi (2004) and the Brain Connectivity
  Toolbox's \code{latmio_und} keep them (a strict rule stops on the first
  plateau). Each reference uses a fresh random ring order, as
  \code{latmio_und} does, so isomorphic networks get the same lattice
  distribution.

  \emph{How the descent runs.} A lattice reference starts with 200
  random attempts per edge, every other one proposed near the ring rather
  than uniformly (its first edge \eqn{\{a, b\}}{{a, b}}, either way round,
  then a node \eqn{c} within one mean degree of \eqn{b} on the ring and one
  of \eqn{c}'s edges \eqn{\{c, d\}}{{c, d}}, the swap that slides an end of
  a long edge along the ring). It then sweeps that near neighbourhood: for
  every node \eqn{b} and each of its edges, every swap with an edge of a
  node within reach of \eqn{b} is tested, and the one that shortens the
  ring most is made (when none shortens it, the first that keeps it, a tie
  as above). Sweeps repeat until a whole one has settled, shortening the
  ring by at most 1/1000 of it, which on a graph of up to a few thousand
  edges means not at all; then random attempts again, ties kept, for a
  window of \code{lattice_patience} attempts per edge. A window that has
  settled too ends the run converged; one that has not sends it back to
  the sweeps. Every swap, swept or drawn, is one of Sporns and Zwi's rule
  (degrees kept, the ring not lengthened), and the uniform attempts propose
  every swap, so the descent is theirs; the sweeps make its end much
  cheaper to reach. Every swap a sweep tests counts as an attempt.

  \emph{When a lattice reference has converged.} Converged claims that a
  whole sweep of the near swaps and a window of \code{lattice_patience}
  random attempts per edge after it each shortened the ring by at most
  1/1000 of it (not at all on small graphs; on large ones some small fall
  is always open somewhere, and a fixed fraction is what measures the
  same at every size). The defaults were measured (\file{bench/README_lattice.md}
  in the sources) so that ten times the window again, from where a
  converged run stopped, raises the mean clustering of the lattices by
  less than 0.01; the package's tests check that claim with a one-sided
  t-test over 30 converged lattices at level 0.01, which a run stopped
  after its random start alone fails. A run stopped by \code{lattice_swaps}
  (at most 20000 attempts per edge) before its window passed has
  \code{lattice$graphs$converged = FALSE}, and the result warns, naming the
  cap to raise. The older convention of a fixed number of attempts per edge
  (for example 10, or \code{latmio_und}'s rounds) is
  \code{lattice_patience = 0} with that \code{lattice_swaps}; on most
  networks it stops far from a lattice, and omega then stays near its
  floor.

  \strong{Clustering conventions.} The default \eqn{C} is the mean local
  clustering over all nodes, a node of fewer than two neighbours counting
  0: NetworkX's \code{average_clustering} counts such nodes the same way,
  \pkg{igraph}'s \code{transitivity(type = "localaverage")} leaves them
  out (\code{defined_only = TRUE} here), and \code{\link{tl_clustering}}
  gives them \code{NA}, so \code{mean(tl_clustering(x), na.rm = TRUE)} is
  the \code{defined_only} value; on a sparse graph with many such nodes
  (a thresholded backbone, say) the two differ much. NetworkX's \code{sigma} takes the transitivity instead
  (\code{clustering = "transitivity"}; on the karate club sigma is about
  1.5 with the mean local clustering and 1.1 with the transitivity). The
  result states its convention in \code{settings} and in print.

  \strong{Local efficiency.} With \code{local_efficiency = TRUE},
  \eqn{E_{loc}}{E_loc} is the mean over all nodes of each node's local
  efficiency (Latora and Marchiori 2001): the global efficiency of the
  subgraph its neighbours induce, by hops, 0 below two neighbours, as
  NetworkX's \code{local_efficiency} and \code{\link{tl_local_efficiency}}
  take it (\pkg{igraph}'s \code{average_local_efficiency} lets paths
  leave the neighbourhood and differs). It is measured on every reference
  graph too and normalised like the others in \code{normalised}. It costs a
  search within every node's neighbourhood of every graph, at most about
  \eqn{\sum_i k_i^3}{the sum of k_i^3} steps for degrees \eqn{k_i}, so it
  is off by default.

  \strong{Weighted analysis.} With \code{weights}, the rewired and
  latticized references carry the network's weights: each accepted swap
  \eqn{\{a,b\}, \{c,d\} \to \{a,d\}, \{c,b\}}{{a,b}, {c,d} -> {a,d}, {c,b}}
  moves the weight of \eqn{\{a,b\}}{{a,b}} to \eqn{\{a,d\}}{{a,d}} and
  that of \eqn{\{c,d\}}{{c,d}} to \eqn{\{c,b\}}{{c,b}}, as the Brain
  Connectivity Toolbox's \code{randmio_und} and \code{latmio_und} do on a
  weighted matrix (Rubinov and Sporns 2010), so every reference holds the
  network's multiset of weights, and each edge's strength and length travel
  together. The rewired references make the very swaps of the binary ones
  for the same draws. The lattice references do too with
  \code{lattice_cost = "binary"}, and then every binary result is
  identical with and without weights; by default (\code{"weighted"}) a
  swap is kept when it does not raise the summed ring distance times
  strength, \eqn{D(a,d) w_1 + D(c,b) w_2 \le D(a,b) w_1 + D(c,d) w_2}{D(a,d)
  w1 + D(c,b) w2 <= D(a,b) w1 + D(c,d) w2}, as \code{latmio_und} keeps it
  on a weighted matrix: the strong edges gather at the ring (on the karate
  club with its interaction counts, Spearman's correlation of strength and
  ring distance averages -0.42 over 20 such lattices, against 0.01 for the
  binary cost), the lattice's \eqn{C_w}{C_w} rises
  and its binary \eqn{C} falls a little, and the binary lattice values and
  omega then differ from the run without weights.
  Three measures are taken on the network and on every such reference:
  \eqn{C_w}{C_w}, the mean over all nodes of Onnela et al.'s (2005)
  clustering, the geometric mean of the triangle's strengths each scaled by
  the graph's largest, a node of fewer than two neighbours counting 0 (as
  NetworkX's \code{average_clustering(G, weight = )}; \code{clustering} and
  \code{defined_only} apply to the binary \eqn{C} only); \eqn{L_w}{L_w},
  the mean over the nodes of the largest component of each node's mean
  shortest-path length over the lengths, the mean of per-node means as
  \eqn{L} is (not the mean over all ordered pairs); and \eqn{E_w}{E_w},
  the global efficiency over the lengths (Latora and Marchiori 2001), every
  finite path counted, as \code{\link{tl_efficiency}} takes it. Then
  \eqn{\sigma_w = (C_w/C_{w,rand}) / (L_w/L_{w,rand})}{sigma_w =
  (C_w / C_w_rand) / (L_w / L_w_rand)} and \eqn{\omega_w = L_{w,rand}/L_w -
  C_w/C_{w,latt}}{omega_w = L_w_rand / L_w - C_w / C_w_latt}, the lattice
  \eqn{C_w}{C_w} by \code{omega_rule} and never below the network's, as
  for omega. These two are the package's plug-in definitions, not a
  published coefficient: the formulas of sigma (Humphries and Gurney 2008)
  and omega (Telesford et al. 2011) with each binary measure replaced by
  its weighted counterpart over references that carry the network's
  weights. No paper cited here defines or calibrates them, so compare them
  only with values computed the same way. A matrix of lengths carries no strengths, so there
  \eqn{C_w}{C_w}, \eqn{\sigma_w}{sigma_w} and \eqn{\omega_w}{omega_w}
  are \code{NA}. G(n, m), ring and given references do not keep the
  network's edges: their weighted values are \code{NA}. With
  \code{"inverse"} or \code{"neglog"}, an edge's strength is the entry
  \code{network[i, j]}, \eqn{i < j}{i < j}. The weighted measures take
  dense \eqn{n \times n}{n x n} matrices per graph.

  \strong{Disconnected networks.} \eqn{L} is defined within one component,
  and connected references need a connected graph, so by default a
  disconnected network is analysed on its largest component (the first of
  the largest, counting components from their lowest node), with a warning
  that says how many nodes of how many were kept. \eqn{C}, \eqn{L},
  \eqn{E} and every reference graph are then those of that component; the
  result's \code{component} element names its nodes and the printed result
  says so. \code{disconnected = "refuse"} refuses such a network instead,
  and \code{"whole"} keeps every node (see the argument). A G(n, m)
  reference (or one swapped with \code{connected = FALSE}) can fall apart
  too; its \eqn{L} is then that of its largest component, as the
  network's is, and each model's \code{fell_apart} counts them. A network
  without edges is refused with a message.

  \strong{Speed.} Each reference graph is built, measured for \eqn{C} and
  \eqn{L} (and \eqn{E}) in one native call, with no R-level loop over nodes
  or edges; rewired and latticized references never take an
  \eqn{n \times n}{n x n} matrix: the swaps start from the network's edges
  and the measures read their compact result. Connected swaps are checked once per window of swaps, with a
  rollback of the window when it disconnected the graph.

  \strong{Seeds and streams.} With \code{seed = k}, the run sets
  \code{set.seed(k, kind = "L'Ecuyer-CMRG", normal.kind = "Inversion",
  sample.kind = "Rejection")}, and its six seed words are the run's key.
  The reference graphs draw nothing from R's generator: reference
  \eqn{r} (1 to \code{nrand}) of network \eqn{i} (its place in the
  list; a single network is network 1) draws its random model's graph,
  and apart from it its lattice model's, from streams of the package's own
  counter-based generator (Philox4x32-10, Salmon et al. 2011), each
  stream the generator's output at the counters of its place
  \eqn{(i, r, \mathrm{model})}{(i, r, model)} under the key, so no two
  places share a draw and any reference can be drawn without the others.
  So the result depends on the seed alone: it is the same to the last bit
  at any \code{threads}, on any \code{future::plan()}, at any chunking,
  inside an outer \code{future_lapply}, whatever \code{RNGkind()} the
  session uses, and a single network gives the bits of the first network
  of a list. With \code{seed = NULL}, \eqn{k} is
  \code{sample.int(.Machine$integer.max, 1)} from the session's
  generator, and is kept in \code{settings$seed} (the state it was drawn
  from in \code{settings$random_seed}), so the run can be repeated. On
  exit the caller's generator, its kind and \code{.Random.seed}, is as it
  was (advanced by that one draw when \code{seed = NULL}).

  Since version 0.3.0 the streams are the library's; before, each
  reference drew from an L'Ecuyer-CMRG substream of R's generator
  (\code{\link[parallel]{nextRNGSubStream}}). So a run with the same
  \code{seed} draws other reference graphs than under 0.2.0, and its
  seeded values (sigma, omega, every reference's measures) change,
  within their sampling error. \code{\link{tl_rewire}},
  \code{\link{tl_latticize}} and \code{\link{tl_random_graph}} still
  draw from R's generator, as \code{set.seed()} sets it.

  \strong{Parallel.} The work runs through \pkg{future.apply}, so
  \code{future::plan()} decides where: sequentially (the default), on
  local cores (\code{plan(multisession, workers = 8)}), on a cluster of
  machines (\code{plan(cluster, workers = c("node1", "node2"))}), or on a
  batch scheduler through \pkg{future.batchtools} (for example
  \code{plan(future.batchtools::batchtools_slurm)}). A list of networks
  runs one network per future, each building and measuring its references
  in one native call on \code{threads} threads; a single network runs its
  references in chunks over the plan's workers
  (\code{future::nbrOfWorkers()}), about four chunks per worker and at
  least one reference per chunk, so that \code{nrand = 10} on 8 workers
  runs on all 8, each chunk on \code{threads} threads. On the sequential
  plan every reference runs in one native call in the session, on
  \code{threads} threads. Each network's result is assembled once, from
  one matrix of its references' values.

  On a multisession or cluster plan, set
  \code{options(socketOptions = "no-delay")} before \code{plan()}: R's
  socket connections otherwise hold back small messages such as those
  that carry each future and its result, often for tens of milliseconds
  each, which can cost more than the reference graphs themselves.

  \strong{Progress and interrupts.} Progress is reported through
  \pkg{progressr}, one step per network of a list (per chunk of
  references for a single network, one on the sequential plan), also from parallel workers: at the
  prompt, set \code{progressr::handlers(global = TRUE)} once; under
  \code{Rscript}, where global handlers cannot be set, wrap the call in
  \code{progressr::with_progress()}. An interrupt stops the run within
  about a second, on every thread, also within a reference graph's swaps
  and its measures. On a multisession plan, or
  a cluster plan that future started itself (from a number of workers or
  host names, not a cluster object of the caller's), it also resets the
  plan's workers (\code{plan()} is set
  again, which stops the busy workers once their current, short future
  ends and starts fresh ones), so the next call does not wait for the
  interrupted work and no worker outlives the session.
}
\value{
  An object of class \code{"tl_small_world"}, a list with
  \item{sigma, omega}{the two coefficients.}
  \item{lattice_C}{the lattice clustering that omega used: by
    \code{omega_rule}, the largest or the mean over the lattice references,
    or \eqn{C} when that is larger.}
  \item{lattice_C_max, lattice_C_mean}{the largest and the mean clustering
    over the lattice references.}
  \item{lattice_floored}{\code{TRUE} when \eqn{C} stood in for the lattice
    clustering, which leaves omega no clustering term.}
  \item{network}{a list (\code{sw$network$C}; \code{unlist()} gives the
    named vector) of the number of nodes \code{n} and edges \code{m} analysed,
    \code{C}, \code{L}, \code{E} (unit lengths; \code{NA} unless
    \code{efficiency}), \code{E_loc} (\code{NA} unless
    \code{local_efficiency}) and \code{E_weighted} (with the
    lengths of \code{weights}, else \code{NA}).}
  \item{normalised}{a matrix of the network's \code{C}, \code{L},
    \code{E} and \code{E_loc} over the mean of each reference model
    (rows \code{random} and \code{lattice}), such as
    \eqn{C/C_{rand}}{C / C_rand} and \eqn{E_{loc}/E_{loc,rand}}{E_loc / E_loc_rand}.}
  \item{references}{with \code{keep = TRUE}, the reference graphs:
    \code{list(random = , lattice = )}, each a list of two-column integer
    matrices (\code{from}, \code{to}, one row per edge, the analysed nodes
    numbered from 1) in the order of \code{graphs}; what
    \code{references} takes back. \code{NULL} otherwise.}
  \item{random, lattice}{for each reference model: \code{model}, a data
    frame \code{graphs} with one row per reference graph (\code{C},
    \code{L}, \code{E}, \code{E_loc}, the number of \code{components}, the size of the
    \code{largest}, the \code{attempted} and \code{accepted} swaps and,
    for \code{"latticize"}, whether it \code{converged}; \code{NA} for the
    other models, and for given references), the \code{mean} and
    \code{sd} of \code{C}, \code{L}, \code{E} and \code{E_loc},
    \code{swaps} per graph (for \code{"latticize"}, the cap) and
    \code{fell_apart}, the number of graphs of more than one component.
    Given references have \code{model} \code{"given"}. \code{lattice} is \code{NULL} for
    \code{lattice = "none"}.}
  \item{weighted}{with \code{weights}, the weighted analysis:
    \code{sigma}, \code{omega} (\eqn{\sigma_w}{sigma_w},
    \eqn{\omega_w}{omega_w}), \code{lattice_C} and \code{lattice_floored}
    as for omega, \code{network} (a list of \code{C_w}, \code{L_w}, \code{E_w}),
    \code{normalised} (those over each model's means, rows \code{random}
    and \code{lattice}) and, for each model, \code{random} and
    \code{lattice}, a data frame \code{graphs} of the three per reference
    graph with their \code{mean} and \code{sd}. \code{NULL} without
    weights.}
  \item{component}{the whole network's \code{n}, \code{m} and number of
    \code{components}, the \code{nodes} analysed (names or indices) and
    \code{whole}, \code{TRUE} when that is every node.}
  \item{settings}{the arguments used, \code{swaps_per_graph}, the
    \code{seed} \eqn{k} used, the network's \code{stream} (its place in
    a list), \code{random_seed} (with \code{seed = NULL}, the state of
    R's generator that \eqn{k} was drawn from), the caller's
    \code{rng_kind} and the \code{call}.}
  It has \code{print}, \code{format}, \code{summary} and \code{plot}
  methods (see \code{\link{plot.tl_small_world}}), and
  \code{as.data.frame} gives its one row of the columns that a cohort's
  frame has (see \code{\link{tl_small_world_cohort}}; the area columns
  are \code{NA}).

  For a list of networks, an object of class
  \code{"tl_small_world_cohort"}: see \code{\link{tl_small_world_cohort}}.
}
\references{
  M. D. Humphries and K. Gurney (2008). Network 'small-world-ness': a
  quantitative method for determining canonical network equivalence.
  PLoS ONE 3, e0002051.

  Q. K. Telesford, K. E. Joyce, S. Hayasaka, J. H. Burdette and
  P. J. Laurienti (2011). The ubiquity of small-world networks. Brain
  Connectivity 1, 367--375.

  S. Maslov and K. Sneppen (2002). Specificity and stability in topology of
  protein networks. Science 296, 910--913.

  J. K. Salmon, M. A. Moraes, R. O. Dror and D. E. Shaw (2011). Parallel
  random numbers: as easy as 1, 2, 3. Proceedings of the International
  Conference for High Performance Computing, Networking, Storage and
  Analysis (SC11), article 16.

  V. Latora and M. Marchiori (2001). Efficient behavior of small-world
  networks. Physical Review Letters 87, 198701.

  J.-P. Onnela, J. Saramaki, J. Kertesz and K. Kaski (2005). Intensity and
  coherence of motifs in weighted complex networks. Physical Review E 71,
  065103.

  M. Rubinov and O. Sporns (2010). Complex network measures of brain
  connectivity: uses and interpretations. NeuroImage 52, 1059--1069.

  O. Sporns and J. D. Zwi (2004). The small world of the cerebral cortex.
  Neuroinformatics 2, 145--162.
}
\seealso{\code{\link{tl_small_world_cohort}}, \code{\link{tl_rewire}},
  \code{\link{tl_latticize}},
  \code{\link{plot.tl_small_world}}}
\examples{
# A ring of 60 nodes, each tied to its 3 nearest on either side, plus a few
# shortcuts: a small world.
ring <- outer(1:60, 1:60, function(i, j) pmin(abs(i - j), 60 - abs(i - j)) <= 3) * 1L
diag(ring) <- 0L
ring[cbind(c(1, 31, 10, 45), c(31, 1, 45, 10))] <- 1L
x <- tl_small_world(ring, nrand = 5, seed = 1)
x
x$sigma
summary(x)
as.data.frame(x)[c("C", "L", "sigma", "omega")]

# Strengths on the ring's edges: the weighted sigma and omega beside the
# binary ones.
strengths <- ring * outer(1:60, 1:60, function(i, j) 1 / (1 + abs(i - j) \%\% 7))
y <- tl_small_world(strengths, nrand = 5, weights = "inverse", seed = 1)
c(y$sigma, y$weighted$sigma, y$weighted$omega)

# A list of networks: the ring and a rewired copy.
co <- tl_small_world(list(ring = ring, rewired = tl_rewire(ring)), nrand = 3, seed = 1)
as.data.frame(co)[c("network", "sigma", "omega")]

\dontrun{
# The same bits on 8 local workers, with a progress bar:
future::plan(future::multisession, workers = 8)
progressr::with_progress(z <- tl_small_world(ring, nrand = 5, seed = 1))
identical(z$random, x$random)
# On a Slurm cluster, one job per network:
future::plan(future.batchtools::batchtools_slurm)
}
}
