#include "host/batch/WavStream.h"

namespace {

struct Encoding {
  int subformat;
  uint16_t tag;  // WAVE_FORMAT_*
  uint16_t bits;
};
constexpr Encoding kEncodings[] = {
    {SF_FORMAT_PCM_U8, 1, 8}, {SF_FORMAT_PCM_16, 1, 16}, {SF_FORMAT_PCM_24, 1, 24}, {SF_FORMAT_PCM_32, 1, 32},
    {SF_FORMAT_FLOAT, 3, 32}, {SF_FORMAT_DOUBLE, 3, 64}, {SF_FORMAT_ALAW, 6, 8},    {SF_FORMAT_ULAW, 7, 8},
};

// The length the header claims: as much as a 32-bit size field holds with
// room to spare, in whole frames.
constexpr uint32_t kUnknownLength = 0x7ffff000;

void Put(std::vector<uint8_t>& to, const char (&tag)[5]) { to.insert(to.end(), tag, tag + 4); }
void Put16(std::vector<uint8_t>& to, uint32_t v) {
  to.push_back(static_cast<uint8_t>(v));
  to.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& to, uint32_t v) {
  Put16(to, v & 0xffff);
  Put16(to, v >> 16);
}

}  // namespace

std::vector<uint8_t> WavStreamHeader(const SF_INFO& info) {
  const Encoding* encoding = nullptr;
  for (const Encoding& e : kEncodings)
    if ((info.format & SF_FORMAT_SUBMASK) == e.subformat) encoding = &e;
  if (encoding == nullptr || info.channels < 1 || info.channels > 0xffff || info.samplerate < 1) return {};
  const uint32_t blockAlign = static_cast<uint32_t>(info.channels) * encoding->bits / 8;
  const uint32_t data = kUnknownLength / blockAlign * blockAlign;
  const bool pcm = encoding->tag == 1;
  // Formats other than PCM carry a fmt chunk of 18 bytes and a fact chunk
  // with the frame count.
  const uint32_t fmtBytes = pcm ? 16 : 18;
  const uint32_t headerBytes = 12 + 8 + fmtBytes + (pcm ? 0 : 12) + 8;
  std::vector<uint8_t> header;
  Put(header, "RIFF");
  Put32(header, data + headerBytes - 8);
  Put(header, "WAVE");
  Put(header, "fmt ");
  Put32(header, fmtBytes);
  Put16(header, encoding->tag);
  Put16(header, static_cast<uint32_t>(info.channels));
  Put32(header, static_cast<uint32_t>(info.samplerate));
  Put32(header, static_cast<uint32_t>(info.samplerate) * blockAlign);
  Put16(header, blockAlign);
  Put16(header, encoding->bits);
  if (!pcm) {
    Put16(header, 0);  // no extra format bytes
    Put(header, "fact");
    Put32(header, 4);
    Put32(header, data / blockAlign);
  }
  Put(header, "data");
  Put32(header, data);
  return header;
}

int WavStreamDataFormat(int format) {
  return SF_FORMAT_RAW | (format & SF_FORMAT_SUBMASK) | SF_ENDIAN_LITTLE;
}
