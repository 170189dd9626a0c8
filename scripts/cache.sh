# shellcheck shell=bash
# Cache entries that appear only when complete: the cross-built Qts
# (qt/build.sh) and GoogleTests (scripts/googletest.sh) in $kalvor_cache.
# Source it after scripts/common.sh. Defines:
#   build_cache_entry PREFIX WORK STEPS
#                            builds a cache entry with the function STEPS and
#                            moves it to PREFIX only when complete

# The function STEPS gets two folders: PARTIAL (PREFIX.partial), where it
# leaves the finished files, and WORK, for everything else. A complete PARTIAL
# becomes PREFIX in one rename, so a reader of the cache sees either nothing
# or the whole entry. When a step fails, PARTIAL and WORK are removed, unless
# keep_failed_work=1, which keeps WORK for a look at it.
# One build of an entry at a time (a lock on PREFIX.lock): a second run that
# wants the same entry (./test.sh's Qt build in the background and a build
# script started beside it) waits, and takes the first one's entry.
build_cache_entry() {
  local prefix=$1 steps=$3 lock existed=0
  [[ -e $prefix ]] && existed=1
  mkdir -p "$(dirname "$prefix")"
  exec {lock}>"$prefix.lock"
  if ! flock -n "$lock"; then
    say "waiting for another build of $(basename "$prefix") to finish"
    flock "$lock"
    if [[ $existed == 0 && -e $prefix ]]; then
      exec {lock}>&-
      return 0
    fi
  fi
  _cache_partial=$prefix.partial _cache_work=$2 _cache_complete=0
  on_exit _cache_entry_cleanup
  rm -rf "$_cache_partial"
  mkdir -p "$_cache_work" "$_cache_partial"
  "$steps" "$_cache_partial" "$_cache_work"
  rm -rf "$prefix"
  mv "$_cache_partial" "$prefix" || fail "moving $_cache_partial to $prefix failed"
  _cache_complete=1
  rm -rf "$_cache_work"
  exec {lock}>&-
}
_cache_entry_cleanup() {
  [[ $_cache_complete -eq 0 ]] || return 0
  rm -rf "$_cache_partial"
  if [[ ${keep_failed_work:-0} == 1 ]]; then
    say "the failed build tree is kept in $_cache_work"
  else
    rm -rf "$_cache_work"
  fi
}
