#!/bin/sh
# Makes the sample server's pictures, long picture, animated picture and
# videos from ffmpeg's own test sources (patterns, fractals and tones), so that
# the sample content holds no third-party media. The output is committed;
# run this again only to change it (needs the Debian package ffmpeg):
#
#     sh server/tools/make_media.sh [OUTPUT_DIR]
#
# OUTPUT_DIR defaults to server/sample-data/media/exhibits.
set -eu
out=${1:-"$(dirname "$0")/../sample-data/media/exhibits"}
mkdir -p "$out"
ff() { ffmpeg -hide_banner -loglevel error -y -bitexact "$@"; }

# Exhibit pictures and tiles: four patterns, 480 x 320.
i=1
for src in "testsrc2=size=480x320" "smptehdbars=size=480x320" \
           "mandelbrot=size=480x320:start_scale=1.5" "rgbtestsrc=size=480x320"; do
    ff -f lavfi -i "$src" -frames:v 1 -q:v 9 "$out/pic_$i.jpg"
    i=$((i + 1))
done

# The long picture of a study page: 360 x 1600.
ff -f lavfi -i "mandelbrot=size=360x1600:start_scale=2.5" -frames:v 1 -q:v 20 "$out/long_1.jpg"

# An animated picture: 12 frames of a moving pattern, 240 x 160.
ff -f lavfi -i "testsrc=size=240x160:rate=6:duration=2" \
   -vf "split[a][b];[a]palettegen=max_colors=32[p];[b][p]paletteuse" -loop 0 "$out/anim_1.gif"

# Two videos of 3 s, a test pattern and a tone. The look-and-learn view asks
# for ".flv" in place of a path's first ".mp4", so the first is served as
# ".flv" only; the second is a plain ".mp4".
ff -f lavfi -i "testsrc2=size=320x180:rate=15:duration=3" -f lavfi -i "sine=frequency=440:duration=3" \
   -c:v libx264 -preset veryslow -crf 35 -pix_fmt yuv420p -c:a aac -b:a 32k -shortest "$out/video_1.flv"
ff -f lavfi -i "testsrc=size=320x180:rate=15:duration=3" -f lavfi -i "sine=frequency=660:duration=3" \
   -c:v libx264 -preset veryslow -crf 35 -pix_fmt yuv420p -c:a aac -b:a 32k -shortest \
   -movflags +faststart "$out/video_2.mp4"
