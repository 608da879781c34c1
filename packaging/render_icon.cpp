// Draws the scalable application icon into a square PNG, for desktops that
// look for a fixed-size one: zandiro-render-icon <icon.svg> <icon.png> <size>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// An unparsable size argument reads as 0 and is refused below, so zero, negative or non-numeric
// sizes all exit with code 2.
int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::cerr << "usage: zandiro-render-icon <icon.svg> <icon.png> <size>\n";
    return 2;
  }
  // The GUI library is initialised before any image, drawable or graphics context exists, and shut
  // down again when main returns.
  juce::ScopedJuceInitialiser_GUI gui;
  const juce::File source(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
  const juce::File target(juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]));
  const int size = juce::String(argv[3]).getIntValue();
  if (size <= 0) {
    std::cerr << "size must be a positive number of pixels\n";
    return 2;
  }

  const auto svg = juce::XmlDocument::parse(source);
  const auto drawable = svg != nullptr ? juce::Drawable::createFromSVG(*svg) : nullptr;
  if (drawable == nullptr) {
    std::cerr << "cannot read " << source.getFullPathName() << " as SVG\n";
    return 1;
  }

  // The image starts cleared, so whatever the drawing leaves uncovered stays transparent.
  juce::Image image(juce::Image::ARGB, size, size, true);
  {
    // The graphics context is scoped so drawing is finished before the image is encoded.
    juce::Graphics g(image);
    // The drawing is scaled to fit inside the square and centred there, keeping its aspect ratio.
    drawable->drawWithin(g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
  }

  // The stream writes after the end of an existing file, so any old file is removed first.
  target.deleteFile();
  juce::FileOutputStream out(target);
  juce::PNGImageFormat png;
  if (!out.openedOk() || !png.writeImageToStream(image, out)) {
    std::cerr << "cannot write " << target.getFullPathName() << "\n";
    return 1;
  }
  return 0;
}
