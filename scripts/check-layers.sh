#!/usr/bin/env bash
# Includes run only downward: a file may include its own folder and the floors
# below it, never a floor above. Prints every upward include and fails on any.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
cd "$src"

grep -rHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' . |
  awk '
    BEGIN {
      # Floor of each folder, lowest first; io/media is the media layer'"'"'s file reader.
      n = split("model:0 theory:1 engine:2 io:3 state:4 loop:4 io/media:5 audio:5 midi:6 ui:7 cli:7 host:8 plugin:9", pairs, " ")
      for (i = 1; i <= n; ++i) { split(pairs[i], kv, ":"); floor[kv[1]] = kv[2] }
      status = 0
    }
    function folderOf(path) {
      sub(/^\.\//, "", path)
      if (path ~ /^io\/media\//) return "io/media"
      sub(/\/.*/, "", path)
      return path
    }
    {
      file = substr($0, 1, index($0, ":") - 1)
      included = $0; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
      from = folderOf(file); to = folderOf(included)
      if (!(from in floor) || !(to in floor) || from == to) next
      if (floor[to] >= floor[from]) {
        sub(/^\.\//, "", file)
        printf "upward include: src/%s includes \"%s\" (%s may not include %s)\n", file, included, from, to
        status = 1
      }
    }
    END { exit status }'
