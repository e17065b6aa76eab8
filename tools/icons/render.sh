#!/bin/sh
# Renders every PNG icon of the app from the glyph font: ./tools/icons/render.sh BUILD_DIR
set -eu
build=${1:-build/debug}
root=$(cd "$(dirname "$0")/../.." && pwd)
font=/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf
cmake --build "$build" --target fc-render-icons >/dev/null
tool="$build/tools/icons/fc-render-icons"
export QT_QPA_PLATFORM=offscreen
# The search image of every list page and dashboard, the forms' back and save images, the chart
# pages' refresh image.
"$tool" "$font" "$root/ui/shared/images" search=F349:#788396:16 back=F141:#FFFFFF:24 save=F193:#FFFFFF:24 \
  refresh=F450:#FFFFFF:24
# The record tabs: upload state, tabs, toolbar and the swipe action.
"$tool" "$font" "$root/features/records/images" \
  uploaded=F5E0:#4CAF50:16 pending=F150:#F95724:16 \
  tab-kind-one=F219:#FFFFFF:22 tab-kind-two=F21A:#FFFFFF:22 tab-other=F279:#FFFFFF:22 \
  toolbar-new=F415:#FFFFFF:24 toolbar-periods=F0ED:#FFFFFF:24 toolbar-upload=F552:#FFFFFF:24 \
  swipe-remove=F1B4:#FFFFFF:24
# The monthly summary's account toolbar icon.
"$tool" "$font" "$root/features/summary/images" toolbar-account=F009:#FFFFFF:24
# The sectioned pages' detail rows: the amount and total images.
"$tool" "$font" "$root/features/sections/images" \
  detail-amount=F114:#788396:20 detail-total=F62B:#788396:20
