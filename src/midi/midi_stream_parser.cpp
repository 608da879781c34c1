#include "midi/midi_stream_parser.h"

namespace zandiro {

namespace {

constexpr uint8_t kSysexStart = 0xF0;
constexpr uint8_t kSysexEnd = 0xF7;
constexpr uint8_t kFirstRealtime = 0xF8;

bool isStatus(uint8_t byte) { return (byte & 0x80) != 0; }

}  // namespace

size_t midiMessageLength(uint8_t status) {
  if (status < 0x80) return 0;
  if (status < 0xF0) {
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
  }
  switch (status) {
    case kSysexStart:
      return 0;
    case 0xF1:
    case 0xF3:
      return 2;
    case 0xF2:
      return 3;
    default:  // tune request, undefined common bytes, real time
      return 1;
  }
}

void MidiStreamParser::feed(std::span<const uint8_t> bytes, const Emit& emit) {
  for (const uint8_t byte : bytes) {
    if (byte >= kFirstRealtime) {
      // Real time may come between any two bytes and leaves the rest alone.
      emit(std::span(&byte, 1));
    } else if (byte == kSysexEnd) {
      if (inSysex && !sysexTooLong) {
        pending.push_back(byte);
        emit(pending);
      }
      pending.clear();
      inSysex = false;
    } else if (isStatus(byte)) {
      startMessage(byte, emit);
    } else if (inSysex) {
      addSysexData(byte);
    } else {
      addData(byte, emit);
    }
  }
}

void MidiStreamParser::startMessage(uint8_t status, const Emit& emit) {
  // A status byte ends an unfinished message, which is dropped.
  pending.assign(1, status);
  inSysex = status == kSysexStart;
  sysexTooLong = false;
  // Only channel messages set running status; system messages cancel it.
  runningStatus = status < 0xF0 ? status : 0;
  expected = midiMessageLength(status);
  if (expected == 1) {
    emit(pending);
    pending.clear();
  }
}

void MidiStreamParser::addData(uint8_t byte, const Emit& emit) {
  if (pending.empty()) {
    if (runningStatus == 0) return;  // data with no status to belong to
    pending.assign(1, runningStatus);
    expected = midiMessageLength(runningStatus);
  }
  pending.push_back(byte);
  if (pending.size() == expected) {
    emit(pending);
    pending.clear();
  }
}

void MidiStreamParser::addSysexData(uint8_t byte) {
  if (sysexTooLong) return;
  if (pending.size() + 2 > kMaxSysexBytes) {  // no room left for this byte and the end byte
    sysexTooLong = true;
    MidiBytes().swap(pending);  // give the memory back now, not at the end byte
    return;
  }
  pending.push_back(byte);
}

std::vector<MidiBytes> splitMidiMessages(std::span<const uint8_t> bytes) {
  std::vector<MidiBytes> messages;
  MidiStreamParser parser;
  parser.feed(bytes, [&](std::span<const uint8_t> message) {
    messages.emplace_back(message.begin(), message.end());
  });
  return messages;
}

}  // namespace zandiro
