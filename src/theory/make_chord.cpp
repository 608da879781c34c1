/*
 * Sets a chord record's quality name to its canonical spelling and gives it a new id when its id
 * is empty.
 */
#include "theory/make_chord.h"

#include "theory/quality.h"

namespace zandiro {

Chord makeChord(Chord fields) {
  fields.type = canonicalQuality(fields.type);
  if (fields.id.empty()) fields.id = newChordId();
  return fields;
}

}  // namespace zandiro
