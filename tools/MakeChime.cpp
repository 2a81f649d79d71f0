// SPDX-License-Identifier: GPL-3.0-or-later
// quillory-makechime <output.wav>: writes the reminder chime as a 16-bit mono PCM WAV file.
// Computed, not shipped: the tree holds no binary files and every run gives the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 22050;
constexpr int sampleCount = sampleRate; // one second

// WAV numbers are little-endian whatever the host is, so they are written a byte at a time.
void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One struck note, t seconds after the strike. The upper partials fade faster, as on a real
// bell, and a 5 ms rise keeps the strike from clicking.
double note(double frequency, double t)
{
    using std::numbers::pi;
    if (t < 0)
        return 0;
    // Frequency ratio, level, and decay rate per second of each partial.
    constexpr double partials[][3] = {{1, 1.0, 4}, {2, 0.4, 7}, {3, 0.15, 11}};
    double sum = 0;
    for (const auto& [ratio, level, decay] : partials)
        sum += level * std::exp(-decay * t) * std::sin(2 * pi * ratio * frequency * t);
    return sum * std::min(1.0, t / 0.005);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillory-makechime <output.wav>\n");
        return 2;
    }

    // "Ding-dong": E5, then C5 a major third below, struck while the first still rings.
    std::vector<double> mix(sampleCount);
    double peak = 0;
    for (int i = 0; i < sampleCount; ++i) {
        const double t = double(i) / sampleRate;
        const double fadeOut = std::min(1.0, double(sampleCount - i) / (0.06 * sampleRate));
        mix[i] = (note(659.26, t) + note(523.25, t - 0.3)) * fadeOut; // end in silence, no click
        peak = std::max(peak, std::abs(mix[i]));
    }
    const double gain = 0.5 * 32767 / peak; // peak at -6 dBFS: gentle, and far from clipping
    std::string data;
    for (double sample : mix)
        put(data, static_cast<std::uint16_t>(std::lround(sample * gain)), 2);
    std::string file = "RIFF";
    put(file, static_cast<std::uint32_t>(36 + data.size()), 4);
    file += "WAVEfmt ";
    put(file, 16, 4);             // fmt chunk size
    put(file, 1, 2);              // PCM
    put(file, 1, 2);              // mono
    put(file, sampleRate, 4);     // frames per second
    put(file, sampleRate * 2, 4); // bytes per second
    put(file, 2, 2);              // bytes per frame
    put(file, 16, 2);             // bits per sample
    file += "data";
    put(file, static_cast<std::uint32_t>(data.size()), 4);
    file += data;

    // Write beside the target and rename at the end, so a half-written file never takes its place.
    const std::filesystem::path target = argv[1];
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    std::error_code error;
    if (out)
        std::filesystem::rename(temporary, target, error);
    if (!out || error) {
        std::filesystem::remove(temporary, error);
        std::fprintf(stderr, "quillory-makechime: cannot write %s\n", target.c_str());
        return 1;
    }
    return 0;
}
