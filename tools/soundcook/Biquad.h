/*
 * Filters a signal one sample at a time, keeping the last two inputs and outputs as its history.
 * Set computes the coefficients and Process applies them and shifts the history; since Set leaves
 * the history alone, the cutoff can move mid-stream without a restart.
 */
#pragma once
// Two-pole low- or high-pass filter (the usual cookbook coefficients), direct form I.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundcook/SoundRecipe.h"

class Biquad {
public:
    void Set(FilterType type, double cutoff, double q, double rate) {
        // The cap stays under half the rate: at 8000 Hz a cutoff of 20000 becomes 3600.
        double w0 = 2 * std::numbers::pi * std::clamp(cutoff, 10.0, 0.45 * rate) / rate;
        double c = std::cos(w0), alpha = std::sin(w0) / (2 * q);
        double a0 = 1 + alpha;
        if (type == FilterType::HighPass) {
            m_b0 = (1 + c) / 2, m_b1 = -(1 + c), m_b2 = (1 + c) / 2;
        } else {
            m_b0 = (1 - c) / 2, m_b1 = 1 - c, m_b2 = (1 - c) / 2;
        }
        m_b0 /= a0, m_b1 /= a0, m_b2 /= a0;
        m_a1 = -2 * c / a0, m_a2 = (1 - alpha) / a0;
    }
    double Process(double x) {
        double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1, m_x1 = x, m_y2 = m_y1, m_y1 = y;
        return y;
    }

private:
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};
