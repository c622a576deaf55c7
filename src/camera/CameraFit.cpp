#include "camera/CameraFit.h"

float OrthographicSizeToFitPicture(float screenAspect, const engine::Rect& picture) {
  if (picture.height <= 0) return 0;
  const float halfHeight = picture.height * 0.5f;
  const float pictureAspect = picture.width / picture.height;
  if (screenAspect >= pictureAspect || screenAspect <= 0) return halfHeight;
  return pictureAspect / screenAspect * halfHeight;
}
