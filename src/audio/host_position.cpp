/*
 * Turns each block's host reading into a transport position. When the last block rolled and the
 * host says nothing new, the position moved on from the previous block is reported. Otherwise the
 * tempo and beat are taken from the reading.
 */
#include "audio/host_position.h"

namespace zandiro {

namespace {

bool sameReading(const HostReading& a, const HostReading& b) {
  return a.playing == b.playing && a.bpm == b.bpm && a.ppq == b.ppq &&
         a.timeInSamples == b.timeInSamples;
}

}  // namespace

HostTransport HostPositionTracker::next(const std::optional<HostReading>& reading, int blockSamples,
                                        double sampleRate) {
  // This also rejects a NaN rate.
  if (!(sampleRate > 0)) return {};  // not prepared yet
  HostTransport transport;
  const bool saidNothingNew = !reading || sameReading(*reading, last);
  if (rolled && saidNothingNew) {
    transport = {true, bpm, movedOnPpq};
  } else if (reading) {
    if (reading->bpm && *reading->bpm > 0) bpm = *reading->bpm;
    std::optional<double> said = reading->ppq;
    if (!said && reading->timeInSamples)
      said = static_cast<double>(*reading->timeInSamples) / sampleRate * bpm / 60;
    transport.bpm = bpm;
    transport.playing = reading->playing && said.has_value();
    if (transport.playing) transport.ppq = *said;
  }
  if (reading) last = *reading;
  rolled = transport.playing;
  // At ppq 4, 512 samples at 48000 Hz and 120 bpm, the next block starts at about 4.0213.
  movedOnPpq = transport.ppq + static_cast<double>(blockSamples) / sampleRate * bpm / 60;
  return transport;
}

}  // namespace zandiro
