# The chart views of FieldClient.Shared. ui/shared/CMakeLists.txt includes this file and adds
# FC_SHARED_CHART_SOURCES to its module's SOURCES and FC_SHARED_CHART_LIBS to its links.
set(FC_SHARED_CHART_SOURCES
  charts/ChartTexts.h charts/ChartTexts.cpp
  charts/ChartColors.h charts/ChartColors.cpp
  charts/BarLayout.h charts/BarLayout.cpp
  charts/SeriesChartBase.h charts/SeriesChartBase.cpp
  charts/SeriesBarChart.h charts/SeriesBarChart.cpp
  charts/BarLineChart.h charts/BarLineChart.cpp
  charts/SeriesBarChartKeyed.h charts/SeriesBarChartKeyed.cpp
  charts/DashboardCharts.h charts/DashboardCharts.cpp
  charts/ChartViewport.h charts/ChartViewport.cpp
)
set(FC_SHARED_CHART_LIBS fc_charts)
# Tests compile the chart sources themselves until the module carries them.
set_property(GLOBAL PROPERTY FC_SHARED_CHARTS_IN_MODULE TRUE)
