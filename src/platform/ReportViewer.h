#pragma once
// The report viewer of the preview window: the generated pages (recorded
// pictures, so a page change or a zoom repaints without generating the
// report again), one page at a time, scrolled vertically and horizontally,
// with the zoom modes of the preview.
#include "platform/core/ReportModel.h"

#include <QAbstractScrollArea>
#include <QPicture>
#include <vector>

enum class TZoomSetting { zsPageWidth, zsWholePage, zsPercentage };

class TReportViewer : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TReportViewer(QWidget *parent = nullptr);

    // Generates the report's pages (once) and shows the first.
    void SetReport(TReport *report);
    TReport *Report() const { return m_report; }
    void SetPages(std::vector<QPicture> pages, QSizeF pageSizeMm);
    int PageCount() const { return int(m_pages.size()); }
    // The pages as generated, and the sheet they were generated for.
    const std::vector<QPicture> &Pages() const { return m_pages; }
    QSizeF PageSizeMm() const { return m_pageSizeMm; }
    int AbsolutePageNo() const { return m_page + 1; }  // 1-based, 0 without pages
    int Generations() const { return m_generations; }

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Out-of-range numbers go to the nearest page.
    void GotoPage(int pageNo, bool fromBottom = false);

    TZoomSetting ZoomSetting() const { return m_zoomSetting; }
    int ZoomPercentage() const { return m_percentage; }
    void SetZoomSetting(TZoomSetting setting);
    void SetZoomPercentage(int percentage);
    // Current scale: screen pixels per page pixel of the pictures.
    double Scale() const;

    // Scrolling in steps of the vertical and horizontal bars.
    void ScrollLines(int steps);
    void ScrollColumns(int steps);
    void ScrollToTop();
    void ScrollToBottom();
    bool AtTop() const;
    bool AtBottom() const;
    int ScrollStep() const;

    QString Status() const { return m_status; }

Q_SIGNALS:
    void PageChange();
    void StatusChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateBars();
    void setStatus(const QString &status);
    QSizeF pagePixels() const;

    TReport *m_report = nullptr;
    std::vector<QPicture> m_pages;
    QSizeF m_pageSizeMm{210, 297};
    int m_page = -1;
    TZoomSetting m_zoomSetting = TZoomSetting::zsPageWidth;
    int m_percentage = 100;
    int m_generations = 0;
    QString m_status;
};
