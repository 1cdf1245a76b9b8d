#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

class CDC;
class QPrinter;

// A page device context that measures exactly like the printer's page (the
// same paper, margins and resolution) and keeps nothing drawn on it: what the
// hooks around a preview's pages are given while the printer itself draws the
// preview.
class MeasuringPage {
public:
    explicit MeasuringPage(const QPrinter& printer);
    ~MeasuringPage();
    MeasuringPage(const MeasuringPage&) = delete;
    MeasuringPage& operator=(const MeasuringPage&) = delete;

    CDC& dc() { return *m_dc; }

private:
    QBuffer m_buffer;
    QPdfWriter m_writer;
    QPainter m_painter;
    std::unique_ptr<CDC> m_dc;
};
